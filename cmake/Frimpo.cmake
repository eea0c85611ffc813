# frimpo_library(<name> [DEPS <targets>...] [EXCLUDE <sub-folders>...]
#                [ONLY <sub-folders>...])
# Builds every .cpp below the calling folder into one static library named
# <name>, less the sub-folders named after EXCLUDE (which build their own).
# With ONLY, just the named sub-folders are built: one folder can so hold
# two libraries of different layers without moving files (app/ holds the
# service framework and the game shell). A sub-folder with a CMakeLists.txt
# of its own builds its own library and is always left out here (ads/xpromo
# beside ads/). A folder with no sources yet
# becomes an interface library so that dependants can already link it.
# Includes are rooted at the repository top: #include "engine/core/Log.h".
#
# The library remembers the source folders it is built from (target property
# FRIMPO_SOURCE_DIRS, relative to the repository top) for the layer check
# (tools/layercheck): the folder itself, or the ONLY sub-folders.
function(frimpo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;ONLY" ${ARGN})
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_ONLY)
    set(sources)
    set(dirs)
    foreach(sub IN LISTS ARG_ONLY)
      file(GLOB_RECURSE sub_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
      list(APPEND sources ${sub_sources})
      list(APPEND dirs "${here}/${sub}")
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    set(dirs "${here}")
  endif()
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(TARGET ${name} PROPERTY FRIMPO_SOURCE_DIRS "${dirs}")
endfunction()

# frimpo_build_step(<target>): a tool that runs during the build (art,
# checks) is built optimised and without the sanitizers, which would only
# slow it down; its code is tested under the sanitizers elsewhere.
function(frimpo_build_step target)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "sanitize|omit-frame-pointer")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -O2)
endfunction()
