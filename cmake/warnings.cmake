# Build options of our own code, as INTERFACE targets: warnings as errors and,
# with TAVRELO_SANITIZE, the sanitizers. Third-party code (GoogleTest's
# sources in the cross builds) is compiled with its own flags.
add_library(tavrelo_warnings INTERFACE)
target_compile_options(tavrelo_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                            -Wold-style-cast -Wcast-align -Woverloaded-virtual
                            -Wformat=2 -Wimplicit-fallthrough -Werror>)

option(TAVRELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
add_library(tavrelo_sanitizers INTERFACE)
if(TAVRELO_SANITIZE)
  target_compile_options(tavrelo_sanitizers INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer>)
  target_link_options(tavrelo_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# tavrelo_apply_build_options(DIR): links both into every compiled target
# defined in DIR and the directories below it that belong to this source
# tree, so that no target of ours can be left out. Called once, after the
# last add_subdirectory.
function(tavrelo_apply_build_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      # Build-tree only: the installed libraries carry neither to a host.
      target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:tavrelo_warnings>
                                              $<BUILD_INTERFACE:tavrelo_sanitizers>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      tavrelo_apply_build_options(${subdir})
    endif()
  endforeach()
endfunction()
