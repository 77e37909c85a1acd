# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# The folders of src/ stand in layers: a folder includes only the folders below it, and the
# widget-free logic of a folder (its quillet_<folder>_core target) includes and links no
# widgets. The build keeps it so:
# - quillet_include_root(TARGET) gives a target an include folder of its own that holds only
#   its own headers (small forwarding headers named "<folder>/<header>"), and makes it the
#   target's public include folder. A target therefore sees the headers of itself and of what
#   it links, and nothing else: "shell/mainwindow.h" does not compile in settings/.
# - quillet_check_widget_free(TARGET...) fails the configure when one of the targets, or any
#   quillet_<folder>_core target, links Qt6::Widgets directly or through what it links.

set(QUILLET_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

function(quillet_include_root target)
  set(root ${QUILLET_INCLUDE_ROOTS}/${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  # The headers are written once the folder's CMakeLists.txt has named them all.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _quillet_write_forwarders [[${target}]] [[${root}]])")
endfunction()

function(_quillet_write_forwarders target root)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(written "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source ${dir}/${source})
    endif()
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/src ${source})
    file(CONFIGURE OUTPUT ${root}/${name} CONTENT "#pragma once\n#include \"${source}\"\n" @ONLY)
    list(APPEND written ${root}/${name})
  endforeach()
  # A header the target no longer has goes from its include folder too.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST written)
      file(REMOVE ${file})
    endif()
  endforeach()
endfunction()

# Every target that target links, directly or through others, Qt's own included.
function(_quillet_linked_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    set(links "")
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    # Generator expressions ($<LINK_ONLY:...> and the like) are read for the names in them.
    string(REGEX REPLACE "[$]<[A-Za-z0-9_]+:" ";" links "${links}")
    string(REGEX MATCHALL "[A-Za-z0-9_][A-Za-z0-9_.+:-]*" names "${links}")
    foreach(name IN LISTS names)
      if(TARGET ${name} AND NOT name IN_LIST seen)
        list(APPEND queue ${name})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_quillet_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _quillet_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_quillet_check_widget_free)
  _quillet_targets_under(${CMAKE_SOURCE_DIR} all)
  set(checked ${ARGN})
  foreach(target IN LISTS all)
    if(target MATCHES "^quillet_.+_core$")
      list(APPEND checked ${target})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES checked)
  foreach(target IN LISTS checked)
    _quillet_linked_closure(${target} closure)
    foreach(widgets Qt6::Widgets Qt::Widgets)
      if(widgets IN_LIST closure)
        message(FATAL_ERROR "${target} holds widget-free logic but links Qt6::Widgets "
                            "(it links: ${closure})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Runs once every folder has been read.
function(quillet_check_widget_free)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _quillet_check_widget_free ${ARGN})")
endfunction()
