/*
 * Compiles a vertex and a fragment shader from texts without a version line, then links them into
 * a program. A failed step writes its log to `error`, if given, deletes the GL objects made so far
 * and returns 0.
 */
#include "platform/gl/GlShader.h"

#include "platform/gl/GlApi.h"

#include <algorithm>

namespace eng::gl {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so data() is a valid buffer even when GL reports a length of 0.
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    if (program) glGetProgramInfoLog(object, len, nullptr, log.data());
    else glGetShaderInfoLog(object, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const char* body, bool es, const std::string& defines, std::string* error) {
    const char* header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // The order matters: GLSL wants #version ahead of everything else, and the defines must
    // precede the body that tests them.
    const char* parts[3] = {header, defines.c_str(), body};
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned LinkProgram(const char* vs, const char* fs, bool es, const std::string& defines, std::string* error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, es, defines, error);
    if (!v) return 0;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, es, defines, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only flags it; GL frees it together with the program, so the
    // caller has just the program to delete.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "program: " + InfoLog(p, true);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace eng::gl
