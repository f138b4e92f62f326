// Identifiers shared by the code, the menu and the dialog templates.
#pragma once

// Menu commands
constexpr int CM_FILEOPEN = 150;
constexpr int CM_FILESAVE = 151;
constexpr int CM_FILESAVEAS = 152;
constexpr int CM_FILEPRINT = 153;
constexpr int CM_FILEEXIT = 155;
constexpr int CM_FILEEXPORTPGN = 156;
constexpr int CM_FILEIMPORTPGN = 157;
constexpr int CM_BOARDSHOWALG = 161;
constexpr int CM_NOTATION = 162;
constexpr int CM_BOARDFLIP = 163;
constexpr int CM_MARKLASTMOVE = 164;
constexpr int CM_REFUSESELFCHECK = 165;
constexpr int CM_GAMENEW = 170;
constexpr int CM_GAMEMOVES = 171;
constexpr int CM_GAMECHANGE = 172;
constexpr int CM_GAMECOMMENT = 173;
constexpr int CM_GAMEANALYSIS = 174;
constexpr int CM_GAMEANALYSISOFF = 175;
constexpr int CM_GAMEVIEW = 176;
constexpr int CM_GAMECLOCK = 179;
// Listed after 179 but numbered 177. When choosing a new id go by the values and not by the last
// line; 178 has no name here.
constexpr int CM_GAMETAKEBACK = 177;
// View > Board Size: the four sizes in order
constexpr int CM_SIZENORMAL = 180;
constexpr int CM_SIZELARGE = 181;
constexpr int CM_SIZEEXTRALARGE = 182;
// The four values run without a gap, so an id less CM_SIZENORMAL is the size's place in the order:
// 183 - 180 = 3, the fourth. A size numbered elsewhere would break that.
constexpr int CM_SIZEFIT = 183;
// Printing
constexpr int CM_FILEPRINTSHEET = 190;
constexpr int CM_FILEPREVIEWSHEET = 191;
constexpr int CM_FILEPRINTCARD = 192;
constexpr int CM_FILEPREVIEWCARD = 193;
constexpr int CM_OPTIONSMYNAME = 194;
// The games desk
constexpr int CM_FILEDESK = 195;
constexpr int CM_HELPABOUT = 500;
constexpr int CM_HELPINDEX = 501;
constexpr int CM_HELPOVERVIEW = 502;

// Help contexts of the PGN commands
constexpr int HELP_EXPORTPGN = 20;
constexpr int HELP_IMPORTPGN = 21;
constexpr int HELP_CLOCK = 22;
// Help contexts of printing
constexpr int HELP_PRINTING = 30;
constexpr int HELP_MYNAME = 31;
// Help context of the games desk
constexpr int HELP_DESK = 32;

// Dialog templates
constexpr int IDD_GAMEINFO = 200;
constexpr int IDD_PROMOTEPAWN = 300;
constexpr int IDD_NOTATION = 301;
constexpr int IDD_ENTERMOVES = 400;
constexpr int IDD_ANALYSIS = 600;
constexpr int IDD_COMMENT = 700;
constexpr int IDD_VIEWGAME = 800;
constexpr int IDD_CLOCK = 900;
// Dialog and control ids sit in the same ranges without sharing a value: 900 is a template and 901
// to 915 are its controls, 950 is the next template and 951 to 954 are its controls.
constexpr int IDD_MYNAME = 950;

// Standard buttons
constexpr int IDC_OK = 1;
constexpr int IDC_CANCEL = 2;
// Together with 1 and 2 this value turns a push button without text into a standard one, as
// restypes.h says, so it cannot be renumbered here alone.
constexpr int IDC_HELP = 998;

// Game information
constexpr int IDC_EDITPLAYERW = 201;
constexpr int IDC_EDITPLAYERWRAT = 202;
constexpr int IDC_EDITPLAYERB = 203;
constexpr int IDC_EDITPLAYERBRAT = 204;
constexpr int IDC_EDITEVENT = 205;
constexpr int IDC_EDITDATE = 206;
constexpr int IDC_EDITOPENING = 207;

// Pawn promotion
constexpr int IDC_QUEEN = 321;
constexpr int IDC_ROOK = 322;
constexpr int IDC_BISHOP = 323;
constexpr int IDC_KNIGHT = 324;

// Notation choice
constexpr int IDC_ABBREVIATED = 304;
// The values run against the order on screen: the dialog puts algebraic, 305, above abbreviated,
// 304. Code that turns a value into a row must not simply count upwards.
constexpr int IDC_ALGEBRAIC = 305;
constexpr int IDC_NUMERIC = 306;

// Enter Moves
constexpr int IDC_MOVELISTBOXW = 401;
constexpr int IDC_EDITMOVE = 402;
constexpr int IDC_WHITETOMOVE = 403;
constexpr int IDC_BLACKTOMOVE = 404;
constexpr int IDC_TIMEWHITE = 406;
constexpr int IDC_TIMEBLACK = 407;
constexpr int IDC_EDITTIME = 408;
constexpr int IDC_MOVELISTBOXB = 409;
// Analysis Mode uses this id as well, although its own controls are numbered from 601.
// IDC_TAKEBACK, 610, is shared the other way round.
constexpr int IDC_ADDMOVE = 410;
// The clock's fields, below the template's own controls.
constexpr int IDC_RECEIVED = 411;
constexpr int IDC_SENT = 412;
constexpr int IDC_CLOCKLINEW = 413;
constexpr int IDC_CLOCKLINEB = 414;
constexpr int IDC_CHECKNOTE = 415;

// Analysis Mode
constexpr int IDC_ANALMOVELISTBOXW = 601;
constexpr int IDC_ANALEDITMOVE = 602;
constexpr int IDC_ANALWHITETOMOVE = 603;
constexpr int IDC_ANALBLACKTOMOVE = 604;
constexpr int IDC_RESET = 605;
constexpr int IDC_ANALMOVELISTBOXB = 609;
constexpr int IDC_TAKEBACK = 610;
constexpr int IDC_ANALCHECKNOTE = 611;

// Comments
constexpr int IDC_EDITCOMMENT = 701;

// View Game
constexpr int IDC_VIEWLISTBOXW = 801;
constexpr int IDC_VIEWLISTBOXB = 802;

// My Name
constexpr int IDC_MYNAMES = 951;
constexpr int IDC_PRINTRECORDED = 952;
constexpr int IDC_PRINTABBREVIATED = 953;
constexpr int IDC_PRINTLONG = 954;
constexpr int IDC_BLANKREPLY = 955;

// Pictures
constexpr int IDB_BOARD = 100;
constexpr int IDB_FIRSTPIECE = 101;
// Both ends count: 124 - 101 + 1 = 24 piece pictures, directly after the board at 100.
constexpr int IDB_LASTPIECE = 124;

// Clock
constexpr int IDC_CLOCKLIST = 901;
constexpr int IDC_CLOCKRECEIVED = 902;
constexpr int IDC_CLOCKSENT = 903;
constexpr int IDC_CLOCKSET = 904;
constexpr int IDC_CONTROLMOVES = 905;
constexpr int IDC_CONTROLDAYS = 906;
constexpr int IDC_CONTROLMAX = 907;
constexpr int IDC_LEAVELIST = 908;
constexpr int IDC_LEAVEWHITE = 909;
constexpr int IDC_LEAVEBLACK = 910;
constexpr int IDC_LEAVEFROM = 911;
constexpr int IDC_LEAVETO = 912;
constexpr int IDC_LEAVEADD = 913;
constexpr int IDC_LEAVEREMOVE = 914;
constexpr int IDC_CLOCKSTATUS = 915;
// Server games (Xfcc): commands, help and the dialogs of accounts, the
// password and a send.
constexpr int CM_SERVERFETCH = 1300;
constexpr int CM_SERVERSEND = 1301;
constexpr int CM_OPTIONSSERVERS = 1302;
constexpr int HELP_SERVERS = 60;
constexpr int HELP_SERVERSEND = 61;
constexpr int IDD_SERVERS = 1310;
constexpr int IDC_SERVERENDPOINT = 1311;
constexpr int IDC_SERVERICCF = 1312;
constexpr int IDC_SERVERLSS = 1313;
constexpr int IDC_SERVERUSER = 1314;
constexpr int IDC_SERVERPASSWORD = 1315;
constexpr int IDC_SERVERFOLDER = 1316;
constexpr int IDC_SERVERNOTE = 1317;
constexpr int IDC_SERVERFETCHONDESK = 1318;
constexpr int IDC_SERVERLIST = 1319;
constexpr int IDC_SERVERADD = 1320;
constexpr int IDC_SERVERREMOVE = 1321;
constexpr int IDD_SERVERSEND = 1330;
constexpr int IDC_SENDWHAT = 1331;
constexpr int IDC_SENDOFFERDRAW = 1332;
constexpr int IDC_SENDACCEPTDRAW = 1333;
constexpr int IDC_SENDCLAIMDRAW = 1334;
constexpr int IDC_SENDRESIGN = 1335;
constexpr int IDC_SENDMESSAGE = 1336;
constexpr int IDD_SERVERPASSWORD = 1340;
constexpr int IDC_PASSWORDWHY = 1341;
constexpr int IDC_PASSWORDEDIT = 1342;

// Game information: the start of a game set up from a FEN
constexpr int IDC_EDITSTARTFEN = 1100;
// The engine: the pane, Options > Engine..., and the event's rule in Game
// Information.
constexpr int IDD_ENGINE = 1200;
constexpr int IDC_ENGINENAME = 1201;
constexpr int IDC_ENGINESTATUS = 1202;
constexpr int IDC_ENGINELIST = 1203;
constexpr int IDC_ENGINESTART = 1204;
constexpr int IDC_ENGINESTOP = 1205;
constexpr int IDC_ENGINELINES = 1206;
constexpr int IDC_ENGINEPLAYMOVE = 1207;
constexpr int IDC_ENGINEPLAYLINE = 1208;
constexpr int IDD_ENGINEOPTIONS = 1220;
constexpr int IDC_ENGINEPROGRAM = 1221;
constexpr int IDC_ENGINETHREADS = 1222;
constexpr int IDC_ENGINEHASH = 1223;
constexpr int IDC_ENGINEDEFLINES = 1224;
constexpr int CM_VIEWENGINE = 1240;
constexpr int CM_OPTIONSENGINE = 1241;
constexpr int IDC_NOENGINES = 1250;
constexpr int HELP_ENGINE = 50;
constexpr int HELP_ENGINEOPTIONS = 51;
// Conditional Moves: ids 1400-1499, help context 70
constexpr int CM_GAMECONDITIONAL = 1400;
constexpr int IDD_CONDITIONAL = 1401;
constexpr int IDC_CONDHEAD = 1402;
constexpr int IDC_CONDLIST = 1403;
constexpr int IDC_CONDMOVE = 1404;
constexpr int IDC_CONDREPLY = 1405;
constexpr int IDC_CONDLINE = 1406;
constexpr int IDC_CONDADD = 1407;
constexpr int IDC_CONDREMOVE = 1408;
constexpr int IDC_CONDONELINE = 1409;
constexpr int HELP_CONDITIONAL = 70;
// The exchange by post and e-mail: commands, dialog and controls 1500-1599,
// help contexts 80-84.
constexpr int CM_FILEREPEATMOVE = 1500;
constexpr int CM_FILESENDEMAIL = 1501;
constexpr int CM_FILECOPYMESSAGE = 1502;
constexpr int CM_GAMEPASTEMOVE = 1503;
constexpr int IDD_PASTEMOVE = 1510;
constexpr int IDC_PASTETEXT = 1511;
constexpr int IDC_OFFERDRAW = 1520;    // Enter Moves
constexpr int IDC_EMAILW = 1521;       // Game Information
constexpr int IDC_EMAILB = 1522;
constexpr int IDC_REPEATDAYS = 1523;   // Clock
constexpr int IDC_REPEATLIST = 1524;
constexpr int HELP_EXCHANGE = 80;  // the help file's page of the exchange
constexpr int HELP_PASTEMOVE = 81;
