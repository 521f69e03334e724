# The browser build: Emscripten's own toolchain file, found beside emcc. Without
# Emscripten, configuring stops with the one package to install.
find_program(QX_EMCC emcc)
if(NOT QX_EMCC)
    # Indented, the text is printed as one line rather than wrapped.
    message(FATAL_ERROR " The web preset needs Emscripten: install emscripten (scripts/install-packages.sh web)")
endif()
get_filename_component(QX_EMSCRIPTEN_ROOT "${QX_EMCC}" REALPATH)
get_filename_component(QX_EMSCRIPTEN_ROOT "${QX_EMSCRIPTEN_ROOT}" DIRECTORY)
include("${QX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The link step runs Emscripten's JavaScript tools on node, which finds
# Debian's acorn module only on this path.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
