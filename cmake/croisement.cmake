# SPDX-FileCopyrightText: 2026 quillemar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds for another Debian architecture on this machine: that architecture's
# cross compiler and multiarch libraries (dpkg --add-architecture), this
# machine's Qt tools (moc), and qemu's user-mode emulator to run what is built.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/croisement.cmake -DQUILLEMAR_ARCHITECTURE=arm64 ...

set(QUILLEMAR_ARCHITECTURE "" CACHE STRING "Debian architecture to build for: arm64, armhf...")
if(NOT QUILLEMAR_ARCHITECTURE)
    message(FATAL_ERROR "Name the Debian architecture to build for: -DQUILLEMAR_ARCHITECTURE=arm64")
endif()
# Checks that CMake compiles on its own read this file again, with this variable.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLEMAR_ARCHITECTURE)

function(quillemar_valeur_dpkg variable nom)
    execute_process(COMMAND dpkg-architecture -a${QUILLEMAR_ARCHITECTURE} -q${nom}
                    OUTPUT_VARIABLE valeur OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${valeur} PARENT_SCOPE)
endfunction()
quillemar_valeur_dpkg(quillemar_triplet DEB_HOST_GNU_TYPE)
quillemar_valeur_dpkg(quillemar_processeur DEB_HOST_GNU_CPU)
quillemar_valeur_dpkg(quillemar_multiarch DEB_HOST_MULTIARCH)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${quillemar_processeur})
set(CMAKE_C_COMPILER ${quillemar_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${quillemar_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${quillemar_multiarch})
set(PKG_CONFIG_EXECUTABLE /usr/bin/${quillemar_triplet}-pkg-config)
# The loader of that architecture's libc6 finds its libraries: no -L needed.
# No emulator where this machine runs that architecture's programs itself.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulateur ${QUILLEMAR_ARCHITECTURE}
                OUTPUT_VARIABLE quillemar_emulateur OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(quillemar_emulateur)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${quillemar_emulateur})
endif()
