# Builds a MIME database from the package's type alone and checks that it knows the set-up
# files by their suffix.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/packages)
file(COPY ${MIME_XML} DESTINATION ${WORK}/packages)
# The database's folder is named as a data folder, so the tool has no warning to give.
get_filename_component(data_dir ${WORK} DIRECTORY)
set(ENV{XDG_DATA_DIRS} ${data_dir})
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${WORK} RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "update-mime-database refused the type: ${errors}")
endif()
file(READ ${WORK}/globs2 globs)
if(NOT globs MATCHES "application/x-volnoris-setup:\\*\\.volnoris")
    message(FATAL_ERROR "no glob *.volnoris for application/x-volnoris-setup:\n${globs}")
endif()
if(NOT EXISTS ${WORK}/application/x-volnoris-setup.xml)
    message(FATAL_ERROR "the type application/x-volnoris-setup was not registered")
endif()
