# Strict warnings for the project's own targets; Qt and VTK headers come in as system includes.
option(ORVEX_WERROR "Treat compiler warnings as errors" OFF)
option(ORVEX_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

function(orvex_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-align -Wdouble-promotion -Wformat=2)
  if(ORVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
