# Warnings for our own code; third-party headers are included as system headers.
function(lumorisle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()
