// The wasm test programs run without the kernel's mount namespaces: the calls that the store's
// read-only and full-disk tests make fail as on a kernel without them (those tests are marked in
// not-in-node.txt and not run there).
#include <cerrno>
#include <sys/mount.h>

extern "C" int mount(const char*, const char*, const char*, unsigned long, const void*) {
    errno = ENOSYS;
    return -1;
}
extern "C" int unshare(int) {
    errno = ENOSYS;
    return -1;
}
