# Sources below the current folder, without those of sub-folders that have a CMakeLists.txt of
# their own (a library or test program of their own, such as ui/grafik below ui).
function(orvane_quellen ergebnis)
    file(GLOB_RECURSE quellen CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB_RECURSE eigene CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(liste ${eigene})
        get_filename_component(ordner ${liste} DIRECTORY)
        set(behalten "")
        foreach(quelle ${quellen})
            string(FIND "${quelle}" "${ordner}/" stelle)
            if(NOT stelle EQUAL 0)
                list(APPEND behalten ${quelle})
            endif()
        endforeach()
        set(quellen ${behalten})
    endforeach()
    set(${ergebnis} ${quellen} PARENT_SCOPE)
endfunction()

# The JSON document (and in tests the test framework) is in almost every translation unit;
# compiling it once saves most of a full build. All libraries share one precompiled header, all
# test programs another: each is over a hundred megabytes, and one per target filled a small disk
# with four gigabytes per preset. The first target of a kind makes the producer, an object library
# of one empty source, compiled with the flags that every directory shares; a target whose own
# flags made the header unusable would fail to build (-Winvalid-pch under -Werror).
function(orvane_vorkopf ziel erzeuger)
    cmake_parse_arguments(ARG "" "" "BIBLIOTHEKEN" ${ARGN})
    if(NOT TARGET ${erzeuger})
        set(leer "${PROJECT_BINARY_DIR}/vorkopf/${erzeuger}.cpp")
        file(GENERATE OUTPUT "${leer}" CONTENT "// Only the precompiled header is made from this.\n")
        add_library(${erzeuger} OBJECT "${leer}")
        target_link_libraries(${erzeuger} PRIVATE ${ARG_BIBLIOTHEKEN})
        target_precompile_headers(${erzeuger} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
    endif()
    target_precompile_headers(${ziel} REUSE_FROM ${erzeuger})
endfunction()

# One static library per top folder. Sources are collected from the folder tree so that adding a
# type means adding its two files and nothing else. Every library is also recorded in the global
# property ORVANE_BIBLIOTHEKEN, which the fuzz programs link.
function(orvane_bibliothek name ordner)
    cmake_parse_arguments(ARG "" "" "OEFFENTLICH;PRIVAT" ${ARGN})
    orvane_quellen(quellen)
    # A folder's main.cpp belongs to its program, not to its library.
    list(FILTER quellen EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${quellen})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    orvane_vorkopf(${name} orvane_vorkopf_bibliothek <nlohmann/json.hpp> <string> <vector> <optional> <map>)
    target_link_libraries(${name} PUBLIC ${ARG_OEFFENTLICH} PRIVATE ${ARG_PRIVAT})
    set_property(GLOBAL APPEND PROPERTY ORVANE_BIBLIOTHEKEN ${name})
endfunction()

# The places a test or bench program uses (tests/attrappen/Orte.h), as name and value pairs; a
# value may be a generator expression such as $<TARGET_FILE:…>. Each lies in a source of its own,
# so the program's other sources hold no path of the checkout and compile alike in any clone.
function(orvane_orte ziel)
    set(paare ${ARGN})
    while(paare)
        list(POP_FRONT paare name wert)
        set(datei "${CMAKE_CURRENT_BINARY_DIR}/orte/${ziel}_${name}.cpp")
        file(GENERATE OUTPUT "${datei}" CONTENT
             "#include \"tests/attrappen/Orte.h\"\nconst char* const orvane::orte::${name} = \"${wert}\";\n")
        target_sources(${ziel} PRIVATE "${datei}")
    endwhile()
endfunction()

# One GoogleTest binary per top folder, every test registered with CTest. A suite named under
# ZUSAMMEN runs as one CTest entry instead, for suites whose fixture is dear to set up once per
# process (a private container engine, say). Every program reports a run whose cases all skipped
# (tests/attrappen/testlauf), so that ctest lists such an entry as skipped.
# The sanitizer preset's Debug build runs the data-driven tests (every line of a Unicode test file,
# every glyph of a large font) thirty to sixty times slower, so its tests get a longer limit.
function(orvane_tests name)
    cmake_parse_arguments(ARG "" "" "BIBLIOTHEKEN;ZUSAMMEN" ${ARGN})
    set(frist 120)
    if(ORVANE_SANITIZER)
        set(frist 360)
    endif()
    orvane_quellen(quellen)
    add_executable(${name} ${quellen} "${PROJECT_SOURCE_DIR}/tests/attrappen/testlauf/Uebersprungen.cpp")
    target_link_libraries(${name} PRIVATE ${ARG_BIBLIOTHEKEN} GTest::gtest GTest::gmock GTest::gtest_main)
    orvane_vorkopf(${name} orvane_vorkopf_tests <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector> <optional> <map>
                   BIBLIOTHEKEN GTest::gtest)
    orvane_orte(${name} Testdaten "${PROJECT_SOURCE_DIR}/tests/daten")
    if(ARG_ZUSAMMEN)
        set(ausser "")
        foreach(suite ${ARG_ZUSAMMEN})
            list(APPEND ausser "${suite}.*")
            add_test(NAME ${suite} COMMAND ${name} --gtest_filter=${suite}.*)
            # Counted as skipped, not passed, when none of its cases ran (Uebersprungen.cpp).
            set_tests_properties(${suite} PROPERTIES TIMEOUT 900 SKIP_REGULAR_EXPRESSION "\\[ ALLE UEBERSPRUNGEN \\]")
        endforeach()
        list(JOIN ausser ":" ausser)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ausser}" PROPERTIES TIMEOUT ${frist})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${frist})
    endif()
endfunction()

# One of the five programs: a thin main.cpp that reads the options, builds the component graph and
# runs it.
function(orvane_programm name main)
    cmake_parse_arguments(ARG "" "" "BIBLIOTHEKEN" ${ARGN})
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARG_BIBLIOTHEKEN})
endfunction()
