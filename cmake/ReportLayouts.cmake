# A program's report layouts go beside the program, where the application opens them; each program's build
# copies its own, under the target <target>.
function(zel_copy_report_layouts target)
  set(outputs)
  foreach(layout IN LISTS ARGN)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${layout})
    add_custom_command(
      OUTPUT ${ZEL_RUNTIME_DIR}/${layout}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEL_RUNTIME_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${ZEL_RUNTIME_DIR}/${layout}
      DEPENDS ${source}
      COMMENT "Report layout ${layout}"
      VERBATIM)
    list(APPEND outputs ${ZEL_RUNTIME_DIR}/${layout})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
