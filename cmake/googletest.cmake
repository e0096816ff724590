# GoogleTest for the unit tests, and pseudo_random_unit_test to register them. Native
# builds take the installed library; cross builds compile it from the source that
# Debian's googletest package ships, since no prebuilt library exists for the target.
if(CMAKE_CROSSCOMPILING)
    set(PSEUDO_RANDOM_GOOGLETEST_SOURCE_DIR /usr/src/googletest/googletest
        CACHE PATH "GoogleTest source tree to build for the target")
    if(NOT EXISTS ${PSEUDO_RANDOM_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR
            "GoogleTest's source was not found in ${PSEUDO_RANDOM_GOOGLETEST_SOURCE_DIR}. "
            "On Debian, install it with: apt-get install googletest")
    endif()
    set(INSTALL_GTEST OFF)
    # GoogleTest looks for Python for its own tests, which are not built here.
    set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
    # WebAssembly runs the tests on one thread.
    if(EMSCRIPTEN)
        set(gtest_disable_pthreads ON)
    endif()
    add_subdirectory(${PSEUDO_RANDOM_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
        EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()

include(GoogleTest)

# Builds the GoogleTest program `name` from name.cpp (or SOURCE), linked with the
# static library (or LIBRARY, another build of it), and registers its tests: each test on its
# own natively, prefixed by PREFIX where given, the whole program as one test on a
# target's emulator, where every start costs seconds.
function(pseudo_random_unit_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "SOURCE;LIBRARY;PREFIX" "")
    if(NOT test_SOURCE)
        set(test_SOURCE ${name}.cpp)
    endif()
    if(NOT test_LIBRARY)
        set(test_LIBRARY pseudo_random::static)
    endif()
    add_executable(${name} ${test_SOURCE})
    target_link_libraries(${name} PRIVATE ${test_LIBRARY} GTest::gtest_main pseudo_random_options)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED target_runner)
    else()
        gtest_discover_tests(${name} TEST_PREFIX "${test_PREFIX}")
    endif()
endfunction()
