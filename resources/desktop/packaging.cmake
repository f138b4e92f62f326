# The Debian package, built in the build folder with: cpack -G DEB
# Its dependencies are read from the shared libraries the program links.
# PAWNPOST_MAINTAINER comes from resources/desktop, whose changelog names it too.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pawnpost)
set(CPACK_PACKAGE_VENDOR "The Pawnpost developers")
set(CPACK_PACKAGE_CONTACT "${PAWNPOST_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record keeper for correspondence chess")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PAWNPOST_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAWNPOST_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine pane and --analyse start Stockfish unless another engine is chosen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS stockfish)
# The summary above is the first line of the package's description, this text the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Pawnpost keeps the score of games played by post: the players and their
ratings, the event, date and opening, the moves of both sides with the time
used for each, the result and a comment. Every move is checked against the
position before it is recorded. Moves are typed in abbreviated or long
algebraic notation, or clicked on the board, and a whole game converts from
one notation to the other.")

include(CPack)
