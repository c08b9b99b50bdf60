# project(VERSION) is the one place the version is written. The code reads it from a configured
# header (common/version.h). The man page and the AppStream file stay plain files in the tree,
# readable with man and appstreamcli as they are, and a release entry needs a date only a person
# can give; so they are checked, not generated: the test "version" fails until both name it.
configure_file(${PROJECT_SOURCE_DIR}/src/common/version.h.in
               ${PROJECT_BINARY_DIR}/generated/common/version.h @ONLY)

if(HAW_BUILD_TESTS)
  add_test(NAME version COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-version ${PROJECT_VERSION})
endif()
