# Warnings are errors in the project's own code; library headers are included as system headers.
function(nuppi_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
    -Wimplicit-fallthrough -Wno-missing-field-initializers)
endfunction()
