# Build for WebAssembly with Debian's emscripten, and run the tests under Node.js.
set(emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${emscripten_toolchain})
    message(FATAL_ERROR
        "emscripten was not found (${emscripten_toolchain} is missing). On Debian, install it "
        "with Node.js:\n  apt-get install emscripten nodejs")
endif()

find_program(PSEUDO_RANDOM_NODE NAMES node nodejs)
if(NOT PSEUDO_RANDOM_NODE)
    message(FATAL_ERROR
        "Node.js was not found; emscripten and the tests need it. On Debian, install it with:\n"
        "  apt-get install nodejs")
endif()
# This emscripten loads a program's .wasm with fetch wherever Node.js has fetch, and
# fetch takes no file path; without it, Node.js reads the file.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PSEUDO_RANDOM_NODE} --no-experimental-fetch
    CACHE STRING "Runs the WebAssembly tests")

# emcc runs Node.js to optimise the JavaScript it links, with Debian's acorn module,
# which Node.js finds only through NODE_PATH: set for the checks run while
# configuring, and for every link of the build.
set(debian_node_modules /usr/share/nodejs)
set(ENV{NODE_PATH} ${debian_node_modules})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${debian_node_modules})

include(${emscripten_toolchain})
