# Warnings are errors for the project's own targets (not for third-party code). Only GCC and
# MinGW-w64 build this project.
function(trovix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
