Ann Whitfield 
Bert Blackmore 
 
2026.03.01 
Thematic Cup: Two Knights 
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
 
7 
4 WW d5 
5 exd5 Na5 
6 Bb5 c6 
7 dxc6 bxc6 
8 Be2 h6 
9 Nf3 e4 
10 Ne5 BB 
RWa111NWb110BWc110QWd110KWe111BWe210NWe510RWh111PWa211PWb211PWc211PWd211PWf211PWg211PWh211PWc600RBa811NBa510BBc810QBd810KBe811BBf810NBf610RBh811PBe410PBa711PBc610PBc600PBd500PBf711PBg711PBh610Pawnpost clock 1 
start r1bqkb1r/pppp1ppp/2n2n2/4p1N1/2B1P3/8/PPPP1PPP/RNBQK2R b KQkq - 5 4 
end 
