Ada Lindqvist 
Piet van Roon 
Scandinavian, advance 
12.03.1994 
Nordic Postal Cup, round 2 
1850 
2015 
3 
4 
14 
-3 
0 
0 
0 
0 
0 
Black's rook on h8 fell to the promotion.White to play 9 d3 next. 
9 
1 e4 d5 
2 e5 f5 
3 exf6_ep Nc6 
4 fxg7 Bf5 
5 Nf3 Qd6 
6 Be2 0-0-0 
7 0-0 e5 
8 gxh8 Nf6 
9 d3 BB 
RWa111NWb111BWc111QWd111KWg110BWe210NWf310RWf110PWa211PWb211PWc211PWd310QWh810PWf211PWg211PWh211RBd810NBc610BBf510QBd610KBc810BBf811NBf610RBh801PBa711PBb711PBc711PBd510PBe510PBf500PBg701PBh711