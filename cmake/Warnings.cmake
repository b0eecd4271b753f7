# Warnings that matter to pixel and byte arithmetic: narrowing integer and float
# conversions, and silent promotion of single-precision sums to double.
function(tolvaro_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wdouble-promotion -Wnon-virtual-dtor -Woverloaded-virtual)
  if(TOLVARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
