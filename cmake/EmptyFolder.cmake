# cmake -DFOLDER=<dir> -P EmptyFolder.cmake: leaves <dir> existing and empty.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
