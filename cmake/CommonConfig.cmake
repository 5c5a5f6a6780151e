# One interface target carries the language standard, Qt defines and warnings for every target.
add_library(velmora_common INTERFACE)
target_compile_features(velmora_common INTERFACE cxx_std_20)
target_compile_definitions(velmora_common INTERFACE
    QT_NO_URL_CAST_FROM_STRING
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)
target_compile_options(velmora_common INTERFACE -Wall -Wextra -Wpedantic)

option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELMORA_SANITIZE)
    target_compile_options(velmora_common INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(velmora_common INTERFACE -fsanitize=address,undefined)
    # GCC 12's vptr check wrongly flags a call through a member pointer of a second base
    # class (ui/CommandRow.h) and aborts sound programs; clang's does not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(velmora_common INTERFACE -fno-sanitize=vptr)
        target_link_options(velmora_common INTERFACE -fno-sanitize=vptr)
    endif()
endif()

# Everything is built for libFuzzer, with AddressSanitizer and UBSan; fuzz/ adds the targets.
option(VELMORA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(VELMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELMORA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(velmora_common INTERFACE
        -O1 -gline-tables-only
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(velmora_common INTERFACE -fsanitize=address,undefined)
endif()
