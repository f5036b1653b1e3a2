# pelliton_add_resources where llvm-rc is missing: the configure step stops, naming the Debian package.
# Run with cmake -DSOURCE_DIR=... -DPELLITON_LLVM_RC=<a path that does not exist> -P.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/PellitonResources.cmake)
pelliton_add_resources(program Program.rc)
