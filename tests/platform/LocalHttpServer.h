#pragma once
// Real servers on 127.0.0.1 for the network adapters' tests: a cpp-httplib server for
// well-formed answers and a raw socket server for the misbehaving ones (a body cut
// short, a peer that never answers).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testnet {

inline std::string LocalUrl(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Routes go on `server` before Start().
class LocalHttpServer {
public:
    httplib::Server server;

    bool Start() {
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server.is_running();
    }
    ~LocalHttpServer() {
        // stop() only works once the listener runs; Start() waited for that.
        for (int i = 0; i < 500 && thread_.joinable() && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return LocalUrl(port_, path); }

private:
    int port_ = 0;
    std::thread thread_;
};

// Accepts one connection at a time and hands it to `handler`, which owns the exchange;
// the socket is closed when the handler returns. `stop` tells long handlers to finish.
class RawServer {
public:
    using Handler = std::function<void(int fd, const std::atomic<bool>& stop)>;

    explicit RawServer(Handler handler) : handler_(std::move(handler)) {}
    ~RawServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listenFd_ >= 0) ::close(listenFd_);
    }

    bool Start() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listenFd_ < 0) return false;
        int yes = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
        if (::listen(listenFd_, 8) != 0) return false;
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
        return true;
    }
    std::string Url(const std::string& path) const { return LocalUrl(port_, path); }
    int Accepted() const { return accepted_.load(); }

    // Reads up to the end of the request head; false if the peer left or we were stopped.
    static bool ReadRequestHead(int fd, const std::atomic<bool>& stop) {
        std::string head;
        char buf[1024];
        for (int i = 0; i < 500 && !stop; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            head.append(buf, static_cast<std::size_t>(n));
            if (head.find("\r\n\r\n") != std::string::npos) return true;
        }
        return false;
    }
    static void SendAll(int fd, const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }
    static void WaitForStop(const std::atomic<bool>& stop) {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted_;
            handler_(fd, stop_);
            ::close(fd);
        }
    }

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

// A port on which nobody listens: bound for a moment to learn a free number, then closed.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testnet
