# Empties the tests' home folders and gives each one a runtime folder that only
# its owner may enter, as the desktop's own runtime folder is.
file(REMOVE_RECURSE ${ROOT})
foreach(home IN LISTS HOMES)
    file(MAKE_DIRECTORY ${home}/runtime)
    file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
