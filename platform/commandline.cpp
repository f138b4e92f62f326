/*
 * Turns the program's arguments into a CommandLine: one action with its values, or a refusal with
 * the reason as text. Options declares what the parser knows; ReadCommandLine parses, settles
 * help, version and --conditionals itself, and hands the rest to the reader of the first option
 * group that has a member present. The order of those tests matters, since groups share options
 * such as --ply and --json, and a reader relies on the earlier groups being absent. Nothing is
 * carried out here: the caller acts on the result, and Answer prints help, version or refusal and
 * gives the exit status.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

#include "printer.h"

namespace {

// Used in the usage lines and error messages, and as the program's name when the argument list is
// empty.
constexpr char kProgram[] = "pawnpost";

// Every option the program knows, declared once for reading and for --help.
struct Options {
  // The first argument holds the option's names. An option with a value name as its last argument,
  // such as OUT.pgn, takes the next word as its value; one without is a plain switch.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Show the version and exit.")};
  QCommandLineOption exportPgn{QStringLiteral("export-pgn"),
                               QStringLiteral("Write the game files given to one PGN file (- for standard output), "
                                              "without a window."),
                               QStringLiteral("OUT.pgn")};
  QCommandLineOption importPgn{QStringLiteral("import-pgn"),
                               QStringLiteral("Write each game of a PGN file as its own game file in the folder of "
                                              "--output, without a window."),
                               QStringLiteral("IN.pgn")};
  QCommandLineOption exportNumeric{QStringLiteral("export-numeric"),
                                   QStringLiteral("Write the scores of the game files given in ICCF numeric notation, "
                                                  "one move pair a line (- for standard output), without a window."),
                                   QStringLiteral("OUT.txt")};
  QCommandLineOption output{QStringLiteral("output"), QStringLiteral("The folder for --import-pgn or --xfcc-fetch."),
                            QStringLiteral("DIR")};
  QCommandLineOption overwrite{QStringLiteral("overwrite"),
                               QStringLiteral("Let --import-pgn replace game files that are already in the folder; "
                                              "without it each such game is refused. A link that leads out of the "
                                              "folder is never written through.")};
  QCommandLineOption printPdf{QStringLiteral("print-pdf"),
                              QStringLiteral("Print the score sheet of one game file to a PDF file, without a "
                                             "window or a display."),
                              QStringLiteral("OUT.pdf")};
  QCommandLineOption card{QStringLiteral("card"), QStringLiteral("With --print-pdf: the move card instead.")};
  QCommandLineOption blankReply{QStringLiteral("blank-reply"),
                                QStringLiteral("With --card: when no reply is entered, or the game is decided, print "
                                               "the opponent's move and an empty line to write the reply on.")};
  QCommandLineOption paper{QStringLiteral("paper"),
                           QStringLiteral("With --print-pdf: A4, Letter or A6 (the card's own size)."),
                           QStringLiteral("NAME")};

  QCommandLineOption desk{QStringLiteral("desk"),
                          QStringLiteral("Print the games desk of FOLDER (else of the folder the Games Desk "
                                         "remembers): every game, most urgent first, without a window.")};
  // May be given several times; ReadDesk collects all the values, where value() would give only
  // the last.
  QCommandLineOption name{QStringLiteral("name"),
                          QStringLiteral("With --desk: one of the player's names, instead of My Name (repeatable)."),
                          QStringLiteral("NAME")};
  QCommandLineOption json{QStringLiteral("json"), QStringLiteral("With --desk or --analyse: the rows as JSON.")};
  // Passed on as typed. The readers that accept it do not check that it is a date.
  QCommandLineOption today{QStringLiteral("today"),
                           QStringLiteral("With --desk, --print-pdf or --move-message: count from this day instead of the system "
                                          "clock's, for output that is the same on any day."),
                           QStringLiteral("YYYY-MM-DD")};

  QCommandLineOption fen{QStringLiteral("fen"),
                         QStringLiteral("Print the FEN of the position after the last half-move of a game file, "
                                        "without a window."),
                         QStringLiteral("FILE.chs")};
  // Shared by two commands. With --analyse it is read by ReadAnalyse, otherwise by ReadFen, which
  // also refuses it when --fen is missing.
  QCommandLineOption ply{QStringLiteral("ply"),
                         QStringLiteral("With --fen or --analyse: the position after half-move N instead (0 for "
                                        "the start)."),
                         QStringLiteral("N")};

  // Server games.
  QCommandLineOption xfccFetch{QStringLiteral("xfcc-fetch"),
                               QStringLiteral("Fetch the games of the account on the Xfcc server at ENDPOINT into "
                                              "game files in the folder of --output, without a window."),
                               QStringLiteral("ENDPOINT")};
  QCommandLineOption xfccSend{QStringLiteral("xfcc-send"),
                              QStringLiteral("Send the reply entered in the server game file given to the Xfcc "
                                             "server at ENDPOINT, without a window."),
                              QStringLiteral("ENDPOINT")};
  QCommandLineOption user{QStringLiteral("user"),
                          QStringLiteral("With --xfcc-fetch or --xfcc-send: the account's user name. The password "
                                         "comes from PAWNPOST_XFCC_PASSWORD, or is asked for on the terminal."),
                          QStringLiteral("NAME")};
  QCommandLineOption offerDraw{QStringLiteral("offer-draw"), QStringLiteral("With --xfcc-send: offer a draw.")};
  QCommandLineOption acceptDraw{QStringLiteral("accept-draw"),
                                QStringLiteral("With --xfcc-send: accept the draw offered.")};
  QCommandLineOption claimDraw{QStringLiteral("claim-draw"), QStringLiteral("With --xfcc-send: claim a draw.")};
  QCommandLineOption resign{QStringLiteral("resign"), QStringLiteral("With --xfcc-send: resign the game.")};
  QCommandLineOption message{QStringLiteral("message"),
                             QStringLiteral("With --xfcc-send: a message to the opponent."), QStringLiteral("TEXT")};
  QCommandLineOption timeout{QStringLiteral("timeout"),
                             QStringLiteral("With --xfcc-fetch or --xfcc-send: the time limit of a call to the "
                                            "server, 1 to 300 seconds (30 unless given)."),
                             QStringLiteral("SECONDS")};
  // Known to the parser only so that ReadXfcc can refuse it with an explanation instead of
  // "unknown option". It takes a value so that the word after it is not mistaken for a game file,
  // and AddTo keeps it out of the help.
  QCommandLineOption password{QStringLiteral("password"), QString(), QStringLiteral("TEXT")};
  QCommandLineOption analyse{QStringLiteral("analyse"),
                             QStringLiteral("Print a chess engine's best lines for the position after the last "
                                            "half-move of a game file, without a window."),
                             QStringLiteral("FILE.chs")};
  QCommandLineOption depth{QStringLiteral("depth"),
                           QStringLiteral("With --analyse: search to this depth (the usual is 18)."),
                           QStringLiteral("D")};
  QCommandLineOption movetime{QStringLiteral("movetime"),
                              QStringLiteral("With --analyse: search for this many milliseconds instead."),
                              QStringLiteral("MS")};
  QCommandLineOption lines{QStringLiteral("lines"),
                           QStringLiteral("With --analyse: the number of lines, 1 to 5 (else as Options > Engine "
                                          "has it)."),
                           QStringLiteral("K")};
  QCommandLineOption engine{QStringLiteral("engine"),
                            QStringLiteral("With --analyse: the engine's program (else as Options > Engine has it)."),
                            QStringLiteral("PROGRAM")};
  QCommandLineOption conditionals{QStringLiteral("conditionals"),
                                  QStringLiteral("Print the conditional lines of a game file in SAN, one a line, "
                                                 "without a window."),
                                  QStringLiteral("FILE.chs")};

  QCommandLineOption moveMessage{QStringLiteral("move-message"),
                                 QStringLiteral("Print the message of the player's move to send in a game file: "
                                                "the move confirmed, the reply, the days and the score, as an "
                                                "e-mail carries it, without a window."),
                                 QStringLiteral("FILE.chs")};
  QCommandLineOption repeat{QStringLiteral("repeat"),
                            QStringLiteral("With --move-message: the message as repeat 1 or 2."), QStringLiteral("N")};

  // A new option must be added here as well as declared above, or parse refuses it as unknown. The
  // help lists the options in the order in which they are added.
  void AddTo(QCommandLineParser& parser) const {
    parser.addOption(xfccFetch);
    parser.addOption(xfccSend);
    parser.addOption(user);
    parser.addOption(offerDraw);
    parser.addOption(acceptDraw);
    parser.addOption(claimDraw);
    parser.addOption(resign);
    parser.addOption(message);
    parser.addOption(timeout);
    parser.addOption(Hidden(password));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportPgn);
    parser.addOption(importPgn);
    parser.addOption(exportNumeric);
    parser.addOption(output);
    parser.addOption(overwrite);
    parser.addOption(printPdf);
    parser.addOption(card);
    parser.addOption(blankReply);
    parser.addOption(paper);
    parser.addOption(desk);
    parser.addOption(name);
    parser.addOption(json);
    parser.addOption(today);
    parser.addOption(fen);
    parser.addOption(ply);
    parser.addOption(analyse);
    parser.addOption(depth);
    parser.addOption(movetime);
    parser.addOption(lines);
    parser.addOption(engine);
    parser.addOption(moveMessage);
    parser.addOption(repeat);
    parser.addOption(conditionals);
    // Qt's own documented options are let through for the application object
    // to take; they are not listed in the help.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"})
      parser.addOption(Hidden(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"))));
    // These are switches, unlike the names above, which take a value: "-platform offscreen" must
    // not leave "offscreen" behind as the game file, while a word after -reverse is still a FILE.
    for (const char* name : {"reverse", "widgetcount"}) parser.addOption(Hidden(QCommandLineOption(QLatin1String(name))));
  }

  // Works on a copy, so the member of Options keeps its flags and can still be used to ask the
  // parser about the option.
  static QCommandLineOption Hidden(QCommandLineOption option) {
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
  }
};

QString HelpText(const QCommandLineParser& parser) {
  // The parser names the program after argv[0], or not at all before the
  // application object exists; the usage line always names it pawnpost.
  QString text = parser.helpText();
  // Cuts the parser's own usage line, up to and including the first line end. Were there no line
  // end, indexOf would give -1 and nothing would be removed.
  text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
  // One arg call fills in every %1. The parser's text is joined on after that, so a percent sign
  // in a description would not be taken for a place to fill.
  return QStringLiteral("Usage: %1 [options] [FILE]\n"
                        "       %1 --export-pgn OUT.pgn FILE.chs...\n"
                        "       %1 --import-pgn IN.pgn --output DIR [--overwrite]\n"
                        "       %1 --export-numeric OUT.txt FILE.chs...\n"
                        "       %1 --print-pdf OUT.pdf [--card [--blank-reply]] [--paper NAME] FILE.chs [--today DATE]\n"
                        "       %1 --desk [FOLDER] [--name NAME]... [--json] [--today DATE]\n"
                        "       %1 --fen FILE.chs [--ply N]\n"
                        "       %1 --xfcc-fetch ENDPOINT --user NAME --output DIR [--timeout SECONDS]\n"
                        "       %1 --xfcc-send ENDPOINT --user NAME FILE.chs [--offer-draw | --accept-draw |\n"
                        "          --claim-draw | --resign] [--message TEXT] [--timeout SECONDS]\n"
                        "       %1 --analyse FILE.chs [--ply N] [--depth D | --movetime MS] [--lines K] [--engine PROGRAM] [--json]\n"
                        "       %1 --move-message FILE.chs [--repeat 1|2] [--today DATE]\n"
                        "       %1 --conditionals FILE.chs\n")
             .arg(QLatin1String(kProgram)) +
         text;
}

// The batch conversions: one of them, with what it needs.
void ReadBatch(const QCommandLineParser& parser, const Options& options, const QStringList& names,
               CommandLine& line) {
  // Refusal is the starting point here and in the readers below: a failed check sets only the
  // text, and the last branch, reached when all checks pass, changes the action. The checks run in
  // order, so a line with several mistakes is told about the first one only.
  line.action = CommandLine::Action::Refuse;
  const bool exporting = parser.isSet(options.exportPgn);
  const bool importing = parser.isSet(options.importPgn);
  const bool numbers = parser.isSet(options.exportNumeric);
  if (exporting && importing) {
    line.text = "--export-pgn and --import-pgn cannot be used together.";
  } else if (parser.isSet(options.overwrite) && !importing) {
    // Also the answer when --overwrite stands alone, since ReadCommandLine comes here for that
    // option too. Later branches can therefore take it that --overwrite comes with --import-pgn.
    line.text = "--overwrite belongs to --import-pgn.";
  } else if (numbers) {
    if (exporting || importing) {
      line.text = "--export-numeric cannot be used with --export-pgn or --import-pgn.";
    } else if (parser.isSet(options.output)) {
      line.text = "--output belongs to --import-pgn.";
    } else if (names.isEmpty()) {
      line.text = "--export-numeric needs at least one game file.";
    } else {
      line.action = CommandLine::Action::ExportNumeric;
      line.pgn = parser.value(options.exportNumeric).toStdString();
      // The order of the arguments is kept, and so are repeats: a file named twice is listed
      // twice.
      for (const QString& n : names) line.games.push_back(n.toStdString());
    }
  } else if (exporting) {
    if (parser.isSet(options.output)) {
      line.text = "--output belongs to --import-pgn.";
    } else if (names.isEmpty()) {
      line.text = "--export-pgn needs at least one game file.";
    } else {
      line.action = CommandLine::Action::ExportPgn;
      line.pgn = parser.value(options.exportPgn).toStdString();
      for (const QString& n : names) line.games.push_back(n.toStdString());
    }
  } else if (!importing) {
    // None of the three conversions was asked for, and --overwrite was dealt with above, so
    // --output is what brought the line here.
    line.text = "--output belongs to --import-pgn.";
  } else if (!parser.isSet(options.output)) {
    line.text = "--import-pgn needs --output DIR.";
  } else if (!names.isEmpty()) {
    // The PGN file is the value of --import-pgn itself, so any free-standing name is one too many.
    line.text = "--import-pgn takes no game files.";
  } else {
    line.action = CommandLine::Action::ImportPgn;
    line.pgn = parser.value(options.importPgn).toStdString();
    line.folder = parser.value(options.output).toStdString();
    line.overwrite = parser.isSet(options.overwrite);
  }
}

// Printing one game to a PDF file.
void ReadPrint(const QCommandLineParser& parser, const Options& options, const QStringList& names,
               CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  // Only receives PaperFromName's result while the name is checked; the name itself is what goes
  // into the command line.
  PaperSize paper = PaperSize::A4;
  if (!parser.isSet(options.printPdf)) {
    // Without --print-pdf one of the other three options led here. The first one found is named,
    // and --paper is what remains when the other two are absent.
    line.text = (parser.isSet(options.card)         ? "--card"
                 : parser.isSet(options.blankReply) ? "--blank-reply"
                                                    : "--paper") +
                std::string(" belongs to --print-pdf.");
  } else if (parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) || parser.isSet(options.output) ||
             parser.isSet(options.exportNumeric)) {
    line.text = "--print-pdf cannot be used with the conversions.";
  } else if (parser.isSet(options.overwrite)) {
    line.text = "--overwrite belongs to --import-pgn.";
  } else if (parser.isSet(options.blankReply) && !parser.isSet(options.card)) {
    line.text = "--blank-reply belongs to --card.";
  } else if (names.size() != 1) {
    // One call prints one game, so both a missing name and a second name are refused.
    line.text = "--print-pdf needs exactly one game file.";
  } else if (parser.isSet(options.paper) && !PaperFromName(parser.value(options.paper).toStdString(), paper)) {
    line.text = "--paper takes A4, Letter or A6.";
  } else {
    line.action = CommandLine::Action::PrintPdf;
    line.pdf = parser.value(options.printPdf).toStdString();
    line.card = parser.isSet(options.card);
    line.blankReply = parser.isSet(options.blankReply);
    // Stays empty when --paper is not given; the check of the name above is made only when it is.
    line.paper = parser.value(options.paper).toStdString();
    line.games.push_back(names.first().toStdString());
    if (parser.isSet(options.today)) line.today = parser.value(options.today).toStdString();
  }
}

// The games desk of one folder.
void ReadDesk(const QCommandLineParser& parser, const Options& options, const QStringList& names,
              CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  // Options of the groups that ReadCommandLine tests earlier need no place in this list: --desk
  // together with --fen goes to ReadFen, which refuses the pair.
  const bool others = parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) ||
                      parser.isSet(options.exportNumeric) || parser.isSet(options.output) ||
                      parser.isSet(options.printPdf) || parser.isSet(options.card) || parser.isSet(options.paper) ||
                      parser.isSet(options.blankReply);
  if (!parser.isSet(options.desk)) {
    // Only --name and --json lead here without --desk. A --json given with --analyse never
    // arrives, as that group is tested first.
    line.text = (parser.isSet(options.name) ? "--name" : "--json") + std::string(" belongs to --desk.");
  } else if (others) {
    line.text = "--desk cannot be used with the conversions or printing.";
  } else if (parser.isSet(options.overwrite)) {
    line.text = "--overwrite belongs to --import-pgn.";
  } else if (names.size() > 1) {
    line.text = "--desk takes one folder.";
  } else {
    line.action = CommandLine::Action::Desk;
    // Without a folder name the field is left as it was, which stands for the folder the Games
    // Desk remembers. The path goes back to the local encoding the arguments were read in, while
    // the names below go on as UTF-8.
    if (!names.isEmpty()) line.folder = names.first().toLocal8Bit().toStdString();
    for (const QString& n : parser.values(options.name)) line.names.push_back(n.toUtf8().toStdString());
    line.json = parser.isSet(options.json);
    if (parser.isSet(options.today)) line.today = parser.value(options.today).toStdString();
  }
}

// The FEN of one game's position.
void ReadFen(const QCommandLineParser& parser, const Options& options, const QStringList& names,
             CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  const bool others = parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) ||
                      parser.isSet(options.exportNumeric) || parser.isSet(options.output) ||
                      parser.isSet(options.overwrite) || parser.isSet(options.printPdf) ||
                      parser.isSet(options.card) || parser.isSet(options.paper) ||
                      parser.isSet(options.blankReply) || parser.isSet(options.desk) ||
                      parser.isSet(options.name) || parser.isSet(options.json);
  // Without --ply the value is empty and toInt sets number to false; that does no harm, because
  // both results are looked at only when --ply is set.
  bool number = true;
  const QString ply = parser.value(options.ply);
  const int n = ply.toInt(&number);
  if (!parser.isSet(options.fen)) {
    line.text = "--ply belongs to --fen or --analyse.";
  } else if (others) {
    line.text = "--fen cannot be used with the conversions, printing or the desk.";
  } else if (parser.isSet(options.today)) {
    line.text = "--today belongs to --desk, --print-pdf or --move-message.";
  } else if (!names.isEmpty()) {
    // The game file is the value of --fen, so "--fen a.chs b.chs" has one name too many.
    line.text = "--fen takes its one game file as its value.";
  } else if (parser.isSet(options.ply) && (!number || n < 0 || ply.startsWith(QLatin1Char('+')))) {
    // toInt accepts a leading plus sign, so "+3" has to be turned away by its first character;
    // "-1" falls to the test for less than 0, and "x" to number.
    line.text = "--ply takes a number of half-moves, 0 or more.";
  } else {
    line.action = CommandLine::Action::Fen;
    line.games.push_back(parser.value(options.fen).toStdString());
    // -1 stands for the position after the last half-move, since 0 is a real answer: the start
    // position.
    line.ply = parser.isSet(options.ply) ? n : -1;
  }
}

// Server games: a fetch or a send, with what it needs.
void ReadXfcc(const QCommandLineParser& parser, const Options& options, const QStringList& names,
              CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  const bool fetch = parser.isSet(options.xfccFetch);
  const bool send = parser.isSet(options.xfccSend);
  // This group is tested before the others named here, so their options can still be present and
  // have to be refused by this reader.
  const bool others = parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) ||
                      parser.isSet(options.exportNumeric) || parser.isSet(options.overwrite) ||
                      parser.isSet(options.printPdf) || parser.isSet(options.card) || parser.isSet(options.paper) ||
                      parser.isSet(options.blankReply) || parser.isSet(options.desk) || parser.isSet(options.name) ||
                      parser.isSet(options.json) || parser.isSet(options.fen) || parser.isSet(options.ply) ||
                      parser.isSet(options.today) || parser.isSet(options.analyse) || parser.isSet(options.depth) ||
                      parser.isSet(options.movetime) || parser.isSet(options.lines) || parser.isSet(options.engine);
  // Each isSet counts as 0 or 1, so the sum is the number of choices made: --offer-draw with
  // --resign gives 2 and is refused below, while a send with 0 is just the reply.
  const int choices = parser.isSet(options.offerDraw) + parser.isSet(options.acceptDraw) +
                      parser.isSet(options.claimDraw) + parser.isSet(options.resign);
  bool number = true;
  const int seconds = parser.value(options.timeout).toInt(&number);
  // Tested before everything else, so that the advice is given whatever else is on the line. The
  // value typed is not repeated in the text.
  if (parser.isSet(options.password)) {
    line.text = "the password is never taken from the command line: set PAWNPOST_XFCC_PASSWORD, or type it when "
                "asked.";
  } else if (!fetch && !send) {
    // Options such as --user, --message or --resign lead here by themselves, without saying
    // whether to fetch or to send.
    line.text = "--user, --timeout and the choices of a send belong to --xfcc-fetch or --xfcc-send.";
  } else if (fetch && send) {
    line.text = "--xfcc-fetch and --xfcc-send cannot be used together.";
  } else if (others) {
    line.text = "--xfcc-fetch and --xfcc-send cannot be used with the other commands.";
  } else if (!parser.isSet(options.user) || parser.value(options.user).isEmpty()) {
    // An empty name counts as missing: --user "" is refused like no --user at all. From here on
    // exactly one of fetch and send is true, which is what lets the text choose between the two.
    line.text = std::string(fetch ? "--xfcc-fetch" : "--xfcc-send") + " needs --user NAME.";
  } else if (parser.isSet(options.timeout) && (!number || seconds < 1 || seconds > 300)) {
    // Refuses 0, 301 and "abc" alike. Without --timeout the number was read from an empty value
    // and is not looked at.
    line.text = "--timeout takes 1 to 300 seconds.";
  } else if (fetch && (choices > 0 || parser.isSet(options.message))) {
    line.text = "--offer-draw, --accept-draw, --claim-draw, --resign and --message belong to --xfcc-send.";
  } else if (fetch && (!parser.isSet(options.output) || !names.isEmpty())) {
    // A fetch makes its own game files in the folder, so it needs the folder and has no use for
    // names; a send is the reverse, one game file and no folder.
    line.text = "--xfcc-fetch needs --output DIR, and takes no game files.";
  } else if (send && parser.isSet(options.output)) {
    line.text = "--output belongs to --xfcc-fetch or --import-pgn.";
  } else if (send && names.size() != 1) {
    line.text = "--xfcc-send needs exactly one game file.";
  } else if (choices > 1) {
    line.text = "--offer-draw, --accept-draw, --claim-draw and --resign exclude each other.";
  } else {
    // The checks above leave one command and at most one choice. For a fetch the four flags and
    // the message stay unset, because they were refused.
    line.action = fetch ? CommandLine::Action::XfccFetch : CommandLine::Action::XfccSend;
    line.xfcc.endpoint = parser.value(fetch ? options.xfccFetch : options.xfccSend).toStdString();
    line.xfcc.user = parser.value(options.user).toUtf8().toStdString();
    line.xfcc.message = parser.value(options.message).toUtf8().toStdString();
    line.xfcc.offerDraw = parser.isSet(options.offerDraw);
    line.xfcc.acceptDraw = parser.isSet(options.acceptDraw);
    line.xfcc.claimDraw = parser.isSet(options.claimDraw);
    line.xfcc.resign = parser.isSet(options.resign);
    // Copied only when given, so that the default in CommandLine holds otherwise; seconds is 0
    // without the option.
    if (parser.isSet(options.timeout)) line.xfcc.seconds = seconds;
    if (fetch) line.folder = parser.value(options.output).toLocal8Bit().toStdString();
    else line.games.push_back(names.first().toLocal8Bit().toStdString());
  }
}

// A number within [low, high] as an option's value, without a sign.
bool OptionNumber(const QString& text, int low, int high, int& out) {
  // toInt takes signs, so both are refused by the first character: "+5" fails though 5 may be in
  // range, and "-0" fails though 0 may be. On failure out keeps its value, so a caller's default
  // survives.
  bool number = false;
  const int n = text.toInt(&number);
  if (!number || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) || n < low || n > high)
    return false;
  out = n;
  return true;
}

// An engine's lines for one game's position.
void ReadAnalyse(const QCommandLineParser& parser, const Options& options, const QStringList& names,
                 CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  // --json and --ply are left out of this list because they go with --analyse. The server options
  // need no mention, as a line with one of them never gets this far.
  const bool others = parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) ||
                      parser.isSet(options.exportNumeric) || parser.isSet(options.output) ||
                      parser.isSet(options.overwrite) || parser.isSet(options.printPdf) ||
                      parser.isSet(options.card) || parser.isSet(options.paper) ||
                      parser.isSet(options.blankReply) || parser.isSet(options.desk) ||
                      parser.isSet(options.name) || parser.isSet(options.fen);
  // The number checks below store their values in line as they pass. "--ply 4 --depth 200" is
  // refused with line.ply already 4, so the other fields count only when the action is not Refuse.
  if (!parser.isSet(options.analyse)) {
    line.text = (parser.isSet(options.depth)      ? "--depth"
                 : parser.isSet(options.movetime) ? "--movetime"
                 : parser.isSet(options.lines)    ? "--lines"
                                                  : "--engine") +
                std::string(" belongs to --analyse.");
  } else if (others) {
    line.text = "--analyse cannot be used with the conversions, printing, the desk or --fen.";
  } else if (parser.isSet(options.today)) {
    line.text = "--today belongs to --desk, --print-pdf or --move-message.";
  } else if (!names.isEmpty()) {
    line.text = "--analyse takes its one game file as its value.";
  } else if (parser.isSet(options.ply) && !OptionNumber(parser.value(options.ply), 0, 32767 * 2, line.ply)) {
    line.text = "--ply takes a number of half-moves, 0 or more.";
  } else if (parser.isSet(options.depth) && parser.isSet(options.movetime)) {
    // Tested before either number is read, so that two limits at once are refused even if both are
    // in range.
    line.text = "--depth and --movetime cannot be used together.";
  } else if (parser.isSet(options.depth) && !OptionNumber(parser.value(options.depth), 1, 99, line.depth)) {
    line.text = "--depth takes a depth of 1 to 99.";
  } else if (parser.isSet(options.movetime) &&
             !OptionNumber(parser.value(options.movetime), 1, 3600000, line.movetime)) {
    line.text = "--movetime takes 1 to 3600000 milliseconds.";
  } else if (parser.isSet(options.lines) && !OptionNumber(parser.value(options.lines), 1, 5, line.lines)) {
    line.text = "--lines takes 1 to 5 lines.";
  } else if (parser.isSet(options.engine) && parser.value(options.engine).isEmpty()) {
    // An empty program is refused because an empty line.engine means that the option was not
    // given, and the engine then comes from the settings.
    line.text = "--engine takes the engine's program.";
  } else {
    line.action = CommandLine::Action::Analyse;
    line.games.push_back(parser.value(options.analyse).toStdString());
    // With --ply the number check has already filled the field, 0 to 65534. Without it, -1 asks
    // for the position after the last half-move, as in ReadFen.
    if (!parser.isSet(options.ply)) line.ply = -1;
    line.engine = parser.value(options.engine).toLocal8Bit().toStdString();
    line.json = parser.isSet(options.json);
  }
}

// The message of one game's move.
void ReadMoveMessage(const QCommandLineParser& parser, const Options& options, const QStringList& names,
                     CommandLine& line) {
  line.action = CommandLine::Action::Refuse;
  // This group is tested early, so the options of nearly all later groups are listed; --today is
  // missing from the list because it is allowed here.
  const bool others = parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) ||
                      parser.isSet(options.exportNumeric) || parser.isSet(options.output) ||
                      parser.isSet(options.overwrite) || parser.isSet(options.printPdf) ||
                      parser.isSet(options.card) || parser.isSet(options.paper) ||
                      parser.isSet(options.blankReply) || parser.isSet(options.desk) ||
                      parser.isSet(options.name) || parser.isSet(options.json) || parser.isSet(options.fen) ||
                      parser.isSet(options.ply) || parser.isSet(options.analyse) || parser.isSet(options.depth) ||
                      parser.isSet(options.movetime) || parser.isSet(options.lines) || parser.isSet(options.engine);
  const QString repeat = parser.value(options.repeat);
  if (!parser.isSet(options.moveMessage)) {
    // Only --repeat can lead here without --move-message.
    line.text = "--repeat belongs to --move-message.";
  } else if (others) {
    line.text = "--move-message cannot be used with the conversions, printing, the desk, --fen or --analyse.";
  } else if (!names.isEmpty()) {
    line.text = "--move-message takes its one game file as its value.";
  } else if (parser.isSet(options.repeat) && repeat != QLatin1String("1") && repeat != QLatin1String("2")) {
    // Compared as text and not as a number, so "01" and "+1" are refused although toInt would read
    // both as 1.
    line.text = "--repeat takes 1 or 2.";
  } else {
    line.action = CommandLine::Action::MoveMessage;
    line.games.push_back(parser.value(options.moveMessage).toStdString());
    // 0 marks a message that is not a repeat; after the check above toInt can give only 1 or 2.
    line.repeat = parser.isSet(options.repeat) ? repeat.toInt() : 0;
    if (parser.isSet(options.today)) line.today = parser.value(options.today).toStdString();
  }
}

}  // namespace

// Parses once, then goes down the groups from top to bottom; the first group with an option
// present decides, even if that option is only a companion. A new option has to appear both in its
// group's test here and in the lists of strangers of the readers tested before it, or it may pass
// without a word.
CommandLine ReadCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The parser takes the first argument for the program's name and expects there to be one.
  if (arguments.isEmpty()) arguments << QLatin1String(kProgram);

  QCommandLineParser parser;
  // As Qt reads its own options: -platform is one option, not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral("Pawnpost, the electronic correspondence chess record keeper."));
  const Options options;
  options.AddTo(parser);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A game file (*.chs) to open at start."),
                               QStringLiteral("[FILE]"));

  CommandLine line;
  // parse only reports an error, where the parser's process would print it and end the program;
  // here the refusal goes back to the caller instead.
  if (!parser.parse(arguments)) {
    line.action = CommandLine::Action::Refuse;
    line.text = parser.errorText().toStdString();
    return line;
  }
  // Help wins over version and over the commands, whose options are then not checked. An unknown
  // option has already been refused above, even next to --help.
  if (parser.isSet(options.help)) {
    line.action = CommandLine::Action::ShowHelp;
    line.text = HelpText(parser).toStdString();
    return line;
  }
  if (parser.isSet(options.version)) {
    line.action = CommandLine::Action::ShowVersion;
    // The strings are joined when compiling, so PAWNPOST_VERSION must be a macro that stands for a
    // string literal.
    line.text = "Pawnpost " PAWNPOST_VERSION "\n";
    return line;
  }
  const QStringList names = parser.positionalArguments();
  if (parser.isSet(options.conditionals)) {
    // Its one game file, and nothing else.
    int set = 0;
    // Counts the options given under another name: "--conditionals a.chs --json" makes 1 and is
    // refused. Qt's own options count as well, so -platform cannot be added to this command.
    for (const QString& given : parser.optionNames()) set += given != QLatin1String("conditionals");
    if (set > 0 || !names.isEmpty()) {
      line.action = CommandLine::Action::Refuse;
      line.text = "--conditionals takes its one game file as its value, and no other option.";
    } else {
      line.action = CommandLine::Action::Conditionals;
      line.games.push_back(parser.value(options.conditionals).toStdString());
    }
    return line;
  }
  // First of the groups, and it includes --password, so that one is refused here whatever command
  // comes with it.
  if (parser.isSet(options.xfccFetch) || parser.isSet(options.xfccSend) || parser.isSet(options.user) ||
      parser.isSet(options.offerDraw) || parser.isSet(options.acceptDraw) || parser.isSet(options.claimDraw) ||
      parser.isSet(options.resign) || parser.isSet(options.message) || parser.isSet(options.timeout) ||
      parser.isSet(options.password)) {
    ReadXfcc(parser, options, names, line);
    return line;
  }
  if (parser.isSet(options.moveMessage) || parser.isSet(options.repeat)) {
    ReadMoveMessage(parser, options, names, line);
    return line;
  }
  // Comes before the tests for --ply and --json, which --analyse shares with --fen and --desk;
  // tested later, "--analyse a.chs --json" would end up in ReadDesk and be refused.
  if (parser.isSet(options.analyse) || parser.isSet(options.depth) || parser.isSet(options.movetime) ||
      parser.isSet(options.lines) || parser.isSet(options.engine)) {
    ReadAnalyse(parser, options, names, line);
    return line;
  }
  // A --ply without --analyse ends here, with or without --fen, and ReadFen tells the two cases
  // apart.
  if (parser.isSet(options.fen) || parser.isSet(options.ply)) {
    ReadFen(parser, options, names, line);
    return line;
  }
  if (parser.isSet(options.desk) || parser.isSet(options.name) || parser.isSet(options.json)) {
    ReadDesk(parser, options, names, line);
    return line;
  }
  if (parser.isSet(options.printPdf) || parser.isSet(options.card) || parser.isSet(options.paper) ||
      parser.isSet(options.blankReply)) {
    ReadPrint(parser, options, names, line);
    return line;
  }
  // The commands that accept --today were taken above, so here it stands alone or with options it
  // does not belong to, such as those of the conversions.
  if (parser.isSet(options.today)) {
    line.action = CommandLine::Action::Refuse;
    line.text = "--today belongs to --desk, --print-pdf or --move-message.";
    return line;
  }
  if (parser.isSet(options.exportPgn) || parser.isSet(options.importPgn) || parser.isSet(options.exportNumeric) ||
      parser.isSet(options.output) || parser.isSet(options.overwrite)) {
    ReadBatch(parser, options, names, line);
    return line;
  }
  // The interactive start. The action is left at its default, and the path is made absolute so
  // that it still names the same file if the working folder changes later.
  if (!names.isEmpty() && !names.first().isEmpty()) line.file = QFileInfo(names.first()).absoluteFilePath().toStdString();
  return line;
}

// Gives the exit status for what this file can answer itself. The switch has no default branch, so
// that a compiler can warn about a new action missing from it.
int CommandLine::Answer() const {
  switch (action) {
    case Action::Start:
      return 0;
    case Action::ShowHelp:
    case Action::ShowVersion:
      std::fputs(text.c_str(), stdout);
      // Output is buffered, so a failed write, to a full disk for example, may show only at the
      // flush; that is then reported as status 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::ExportPgn:
    case Action::ImportPgn:
    case Action::ExportNumeric:
    case Action::PrintPdf:
    case Action::Desk:
    case Action::Fen:
    case Action::XfccFetch:
    case Action::XfccSend:
    case Action::Analyse:
    case Action::MoveMessage:
    case Action::Conditionals:
      return 0;  // the conversion itself says what it did
    case Action::Refuse:
      // The text goes in as an argument and not as the format, so a percent sign in a file or
      // option name is printed as it is.
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, text.c_str(), kProgram);
      return kUsageError;
  }
  // Reached only if action holds a value outside the enumeration.
  return kUsageError;
}
