# The ZK7 replay driver. Both ZK7 libraries take it in as a whole archive
# (so that, like the protocol and recording copies, none of its symbols or
# the standard-library code it instantiates leaves them) plus the unit with
# their entry points and GNSS input records. Tests and benchmarks link it
# once more as an object library beside TL.
set(tl_zk7_replay_sources
  ${CMAKE_CURRENT_LIST_DIR}/zk7_simulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gnss_process.cpp)

add_library(zk7_replay_archive STATIC ${tl_zk7_replay_sources})
target_compile_definitions(zk7_replay_archive PRIVATE NORV_DATA_SIMULATION_BUILD)
target_include_directories(zk7_replay_archive PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(zk7_replay_archive PRIVATE ${tl_zk7_numeric_flags})
set_target_properties(zk7_replay_archive PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_sources(zk7_library_objects PRIVATE ${CMAKE_CURRENT_LIST_DIR}/exports.cpp)
foreach(lib libzk7_1102 libzk7_dev)
  target_link_libraries(${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zk7_replay_archive>")
endforeach()

set(tl_zk7_test_label "ZK7 (zk7_test)")
add_library(zk7_replay OBJECT ${tl_zk7_replay_sources} ${CMAKE_CURRENT_LIST_DIR}/exports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../simulation_label.cpp)
target_compile_definitions(zk7_replay PRIVATE ZK7_SIM_NAME="${tl_zk7_test_label}")
target_include_directories(zk7_replay PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_options(zk7_replay PRIVATE ${tl_zk7_numeric_flags})
set_target_properties(zk7_replay PROPERTIES POSITION_INDEPENDENT_CODE ON)

function(tl_zk7_replay_link_bench)
  if(TARGET zk7_replay_bench)
    target_link_libraries(zk7_replay_bench PRIVATE zk7_replay zk7_kernels)
    target_compile_options(zk7_replay_bench PRIVATE -ffp-contract=off)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tl_zk7_replay_link_bench)
