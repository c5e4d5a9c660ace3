#pragma once
// Builds a program from shader texts written in the subset of GLSL 3.30 core and GLSL ES
// 3.00: the version line for the current context, ES's default precision and `defines`
// go in front. Needs a current context.
#include <string>

namespace eng::gl {

// 0 with the compiler's or linker's message in `error` when the program does not build.
unsigned LinkProgram(const char* vertex, const char* fragment, bool es, const std::string& defines, std::string* error);

}  // namespace eng::gl
