# The command that starts one of the project's programs from a test or a benchmark. In a cross
# build it is a launcher that runs the program under the emulator, as ctest runs the test
# programs: the user-mode emulator does not follow an exec into another program of the target.
function(tw_program_command target out_var)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out_var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "' '" emulator)
  set(launcher ${CMAKE_BINARY_DIR}/emulated/${target})
  set(${out_var} ${launcher} PARENT_SCOPE)
  # One launcher a program, however many callers ask for it.
  get_property(made GLOBAL PROPERTY tw_launcher_${target})
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY tw_launcher_${target} TRUE)
  file(GENERATE OUTPUT ${launcher}
    CONTENT "#!/bin/sh\nexec '${emulator}' '$<TARGET_FILE:${target}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
      WORLD_EXECUTE)
endfunction()
