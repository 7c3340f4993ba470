# The warnings every Byteloom target is built with. The code is kept free of
# them; BYTELOOM_WERROR turns them into errors (./test.sh does).
option(BYTELOOM_WERROR "Treat compiler warnings as errors" OFF)

function(byteloom_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast)
  if(BYTELOOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
