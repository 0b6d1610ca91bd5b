# The ZK7 replay driver. Both ZK7 libraries take it in as a whole archive
# (so that, like the protocol and recording copies, none of its symbols or
# the standard-library code it instantiates leaves them) plus the unit with
# their entry points and GNSS input records.
set(tl_zk7_replay_sources
  ${CMAKE_CURRENT_LIST_DIR}/zk7_simulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gnss_process.cpp)

# Compiled once, as the libraries build them (position-independent, hidden,
# the simulation build's recording model, of which these units use only the
# members both builds have): the libraries take the driver's objects in as
# an archive and the entry points' unit as an object, tests and benchmarks
# link all of them (zk7_replay) with the test label's unit.
add_library(zk7_replay_objects OBJECT ${tl_zk7_replay_sources})
add_library(zk7_entry_points OBJECT ${CMAKE_CURRENT_LIST_DIR}/exports.cpp)
foreach(objects zk7_replay_objects zk7_entry_points)
  target_compile_definitions(${objects} PRIVATE NORV_DATA_SIMULATION_BUILD)
  target_include_directories(${objects} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${objects} PRIVATE ${tl_zk7_numeric_flags})
  set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endforeach()
add_library(zk7_replay_archive STATIC $<TARGET_OBJECTS:zk7_replay_objects>)
foreach(lib libzk7_1102 libzk7_dev)
  target_sources(${lib} PRIVATE $<TARGET_OBJECTS:zk7_entry_points>)
  target_link_libraries(${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zk7_replay_archive>")
endforeach()

set(tl_zk7_test_label "ZK7 (zk7_test)")
add_library(zk7_test_label OBJECT ${CMAKE_CURRENT_LIST_DIR}/../simulation_label.cpp)
target_compile_definitions(zk7_test_label PRIVATE ZK7_SIM_NAME="${tl_zk7_test_label}")
target_include_directories(zk7_test_label PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(zk7_test_label PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(zk7_replay INTERFACE)
target_sources(zk7_replay INTERFACE $<TARGET_OBJECTS:zk7_replay_objects> $<TARGET_OBJECTS:zk7_entry_points>
  $<TARGET_OBJECTS:zk7_test_label>)
target_include_directories(zk7_replay INTERFACE ${CMAKE_SOURCE_DIR})

function(tl_zk7_replay_link_bench)
  if(TARGET zk7_replay_bench)
    target_link_libraries(zk7_replay_bench PRIVATE zk7_replay zk7_kernels)
    target_compile_options(zk7_replay_bench PRIVATE -ffp-contract=off)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tl_zk7_replay_link_bench)
