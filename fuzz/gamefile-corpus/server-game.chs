Tester, Tom 
Иванов, Пётр 
 
2026.12.01 
WS/M/1001, round 1, ICCF 
2105 
2230 
3 
4 
2 
5 
1 
1 
1 
1 
0 
 
2 
1 e4 e5 
2 Nf3 Nc6 
RWa111NWb111BWc111QWd111KWe111BWf111NWf310RWh111PWa211PWb211PWc211PWd211PWe410PWf211PWg211PWh211RBa811NBc610BBc811QBd811KBe811BBf811NBg811RBh811PBa711PBb711PBc711PBd711PBe510PBf711PBg711PBh711Pawnpost clock 2 
server http://127.0.0.1:18765/soap 101 W 
server-state 4 1 0 38 45 0 
server-message Gru%C3%9F%20&%20viel%20Gl%C3%BCck%20<3 
move 1 W - 2026-12-01 0 
move 1 B 2026-12-01 2026-12-03 2 
move 2 W 2026-12-03 2026-12-05 2 
move 2 B 2026-12-05 2026-12-08 3 
end 
