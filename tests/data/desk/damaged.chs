Pawnpost
this is no game