A 
B 
 
 
 
0 
0 
3 
4 
0 
0 
1 
1 
1 
1 
0 
 
4 
1 d4 Nf6 
2 c4 e6 
3 Nc3 Bb4 
4 e3 BB 
RWa111NWc310BWc111QWd111KWe111BWf111NWg111RWh111PWa211PWb211PWc410PWd410PWe310PWf211PWg211PWh211RBa811NBb811BBc811QBd811KBe811BBb410NBf610RBh811PBa711PBb711PBc711PBd711PBe610PBf711PBg711PBh711Pawnpost clock 1 
conditionals 7 B all 
if 1 0-0 Bd3 
if 2 d5 Nf3 
if 1 any a3 
end 
