# trovix_wide_entry_point(target): on Windows the program starts at wmain or wWinMain, so its
# arguments come as the system's UTF-16, whatever the code page. MinGW-w64 links that entry point
# only when told (-municode); elsewhere the program has main and this does nothing.
function(trovix_wide_entry_point target)
  if(MINGW)
    target_link_options(${target} PRIVATE -municode)
  endif()
endfunction()
