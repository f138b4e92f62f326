// The command line: what each form of it does, from reading the arguments to
// the game the program starts with.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chesswin.h"
#include "commandline.h"
#include "pawnpost.h"
#include "platform.h"
#include "seam.h"

namespace {

// Checks the command line in two stages. Tables of argument lists go through ReadCommandLine, and
// the resulting action, refusal text and option values are compared with the row. The last test
// then starts the application with different kinds of start file and inspects the messages, the
// window and the loaded game. Read puts the program's name in front, so the tables list just what
// follows it. Option values are compared only in rows whose action uses them, because a refused
// line is judged by its text.
CommandLine Read(std::vector<std::string> arguments) {
  // The name takes the place of argv[0]. It goes in before any pointer is taken, because inserting
  // moves the strings and would leave earlier c_str() pointers dangling.
  arguments.insert(arguments.begin(), "pawnpost");
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  // No null pointer closes this argv, so the count is what bounds it. The strings die when Read
  // returns, so the result must hold copies of what it keeps.
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Resolves the name against the directory the test runs in, as a relative file argument is
// expected to be. The file need not exist for this.
std::string Absolute(const char* name) { return QDir::current().absoluteFilePath(QString::fromLatin1(name)).toStdString(); }

TEST(CommandLineTest, EachFormOfTheCommandLine) {
  using Action = CommandLine::Action;
  // The rows also fix how arguments are told apart: "--" ends the options, so -odd.chs is a file;
  // of two files the first is opened; and the value after -platform is not taken for a game.
  const struct Row {
    std::vector<std::string> arguments;
    Action action;
    std::string file;     // the game to open, as an absolute path
    std::string printed;  // found in the printed answer
    // What Answer returns: 0 for a line that is accepted, kUsageError for a refusal.
    int status;
    // Picks the stream the answer belongs to; the other one is expected to stay empty.
    bool toStdout;
  } rows[] = {
      {{}, Action::Start, "", "", 0, true},
      {{"game.chs"}, Action::Start, Absolute("game.chs"), "", 0, true},
      {{"first.chs", "second.chs"}, Action::Start, Absolute("first.chs"), "", 0, true},
      {{"--", "-odd.chs"}, Action::Start, Absolute("-odd.chs"), "", 0, true},
      {{"/games/letter.chs"}, Action::Start, "/games/letter.chs", "", 0, true},
      {{"-platform", "offscreen", "game.chs"}, Action::Start, Absolute("game.chs"), "", 0, true},
      {{"-display", ":1", "-reverse"}, Action::Start, "", "", 0, true},
      {{"--version"}, Action::ShowVersion, "", "Pawnpost 2.0\n", 0, true},
      {{"-v", "game.chs"}, Action::ShowVersion, "", "Pawnpost 2.0\n", 0, true},
      {{"--help"}, Action::ShowHelp, "", "Usage: pawnpost [options] [FILE]\n", 0, true},
      {{"-h"}, Action::ShowHelp, "", "-v, --version", 0, true},
      {{"--bogus"}, Action::Refuse, "", "pawnpost: Unknown option 'bogus'.\nTry 'pawnpost --help'", kUsageError, false},
      {{"-x", "game.chs"}, Action::Refuse, "", "Unknown option 'x'.", kUsageError, false},
      {{"--print-pdf", "out.pdf", "--blank-reply", "game.chs"}, Action::Refuse, "", "--blank-reply belongs to --card.",
       kUsageError, false},
      {{"--blank-reply", "--card", "game.chs"}, Action::Refuse, "", "--card belongs to --print-pdf.", kUsageError,
       false},
      {{"--print-pdf", "out.pdf", "--export-numeric", "o.txt", "game.chs"}, Action::Refuse, "",
       "--print-pdf cannot be used with the conversions.", kUsageError, false},
      {{"--print-pdf", "out.pdf", "--overwrite", "game.chs"}, Action::Refuse, "", "--overwrite belongs to --import-pgn.",
       kUsageError, false},
      // Server games: the password is never an argument.
      {{"--xfcc-fetch", "https://x.org", "--user", "tom", "--password", "pw", "--output", "d"}, Action::Refuse, "",
       "the password is never taken from the command line", kUsageError, false},
      {{"--xfcc-fetch", "https://x.org", "--output", "d"}, Action::Refuse, "", "--xfcc-fetch needs --user NAME.",
       kUsageError, false},
      {{"--xfcc-fetch", "https://x.org", "--user", "tom", "--output", "d", "--resign"}, Action::Refuse, "",
       "belong to --xfcc-send.", kUsageError, false},
      {{"--xfcc-send", "https://x.org", "--user", "tom", "g.chs", "--resign", "--offer-draw"}, Action::Refuse, "",
       "exclude each other.", kUsageError, false},
      {{"--xfcc-send", "https://x.org", "--user", "tom", "g.chs", "--timeout", "0"}, Action::Refuse, "",
       "--timeout takes 1 to 300 seconds.", kUsageError, false},
      {{"--user", "tom"}, Action::Refuse, "", "belong to --xfcc-fetch or --xfcc-send.", kUsageError, false},
      {{"--xfcc-fetch", "https://x.org", "--user", "tom", "--output", "d"}, Action::XfccFetch, "", "", 0, true},
      {{"--xfcc-send", "https://x.org", "--user", "tom", "g.chs", "--claim-draw", "--message", "hi"}, Action::XfccSend,
       "", "", 0, true},
  };
  for (const Row& row : rows) {
    // The arguments are joined for the trace, so a failure shows the command line it belongs to.
    std::string shown;
    for (const std::string& a : row.arguments) shown += a + " ";
    SCOPED_TRACE("pawnpost " + shown);
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.file, row.file);

    // Capturing begins after the parse, so the texts compared are those Answer writes. Both
    // captures are fetched again in the same pass, as a stream can have one capture at a time.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(line.Answer(), row.status);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string& printed = row.toStdout ? out : err;
    // A search and not a comparison, so a row may give just the telling part of a longer answer,
    // as "-v, --version" does for the help.
    EXPECT_NE(printed.find(row.printed), std::string::npos) << printed;
    // The search above cannot show that nothing was printed, so a plain start is checked apart for
    // silence on both streams.
    if (row.action == Action::Start) {
      EXPECT_EQ(out + err, "");
    }
    // Refusals leave stdout alone, and help and version leave stderr alone.
    EXPECT_EQ((row.toStdout ? err : out), "");
  }
}

TEST(CommandLineTest, TheDeskAndItsOptions) {
  using Action = CommandLine::Action;
  // The folder may stand before or after --desk, and --name may be repeated, its values kept in
  // the order given. The name with UTF-8 bytes has to come through unchanged.
  struct Row {
    std::vector<std::string> arguments;
    Action action;
    std::string folder;
    std::vector<std::string> names;
    bool json;
    std::string refusal;
  } rows[] = {
      {{"--desk"}, Action::Desk, "", {}, false, ""},
      {{"--desk", "games"}, Action::Desk, "games", {}, false, ""},
      {{"games", "--desk", "--json"}, Action::Desk, "games", {}, true, ""},
      {{"--desk", "--name", "Smith, J.", "--name", "John Smith"}, Action::Desk, "", {"Smith, J.", "John Smith"}, false, ""},
      {{"--desk", "--name", "Ren\xc3\xa9"}, Action::Desk, "", {"Ren\xc3\xa9"}, false, ""},
      {{"--desk", "a", "b"}, Action::Refuse, "", {}, false, "--desk takes one folder."},
      {{"--json", "games"}, Action::Refuse, "", {}, false, "--json belongs to --desk."},
      {{"--name", "Ann"}, Action::Refuse, "", {}, false, "--name belongs to --desk."},
      {{"--desk", "--export-pgn", "out.pgn", "g.chs"}, Action::Refuse, "", {}, false,
       "--desk cannot be used with the conversions or printing."},
      {{"--desk", "--print-pdf", "out.pdf"}, Action::Refuse, "", {}, false,
       "--desk cannot be used with the conversions or printing."},
      {{"--desk", "games", "--overwrite"}, Action::Refuse, "", {}, false, "--overwrite belongs to --import-pgn."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.front());
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    // One comparison serves both cases: an accepted line leaves the text empty, and a refused one
    // must hold the whole sentence, not just a part of it as in the first table.
    EXPECT_EQ(line.text, row.refusal);
    // A refused line is done here; its folder, names and json are not compared.
    if (row.action != Action::Desk) continue;
    EXPECT_EQ(line.folder, row.folder);
    EXPECT_EQ(line.names, row.names);
    EXPECT_EQ(line.json, row.json);
  }
  // The usage is searched for as one unbroken run of text, so reordering its options or wrapping
  // the line inside it fails here.
  EXPECT_NE(Read({"--help"}).text.find("--desk [FOLDER] [--name NAME]... [--json]"), std::string::npos);
}

// --today goes with the desk and printing alone; the day itself is read
// when the run starts (desk.sh: a bad one ends with status 1).
TEST(CommandLineTest, TodayBelongsToTheDeskAndPrinting) {
  using Action = CommandLine::Action;
  // The value is kept as typed: month 13 and the empty --today= are both accepted at this stage. A
  // missing value is refused, and so is the option beside an action it does not belong to.
  struct Row {
    std::vector<std::string> arguments;
    Action action;
    const char* today;  // nullptr: none given
    std::string refusal;
  } rows[] = {
      {{"--desk", "games", "--today", "2027-03-01"}, Action::Desk, "2027-03-01", ""},
      {{"--desk"}, Action::Desk, nullptr, ""},
      {{"--print-pdf", "o.pdf", "--today", "2026-13-01", "g.chs"}, Action::PrintPdf, "2026-13-01", ""},
      {{"--today=", "--print-pdf", "o.pdf", "--card", "g.chs"}, Action::PrintPdf, "", ""},
      {{"--today", "2027-03-01", "g.chs"}, Action::Refuse, nullptr, "--today belongs to --desk, --print-pdf or --move-message."},
      {{"--export-pgn", "o.pgn", "--today", "2027-03-01", "g.chs"}, Action::Refuse, nullptr,
       "--today belongs to --desk, --print-pdf or --move-message."},
      {{"--desk", "--today"}, Action::Refuse, nullptr, "Missing value after '--today'."},
      {{"--fen", "g.chs", "--today", "2027-03-01"}, Action::Refuse, nullptr,
       "--today belongs to --desk, --print-pdf or --move-message."},
  };
  for (const Row& row : rows) {
    // First and last argument together, because rows that begin with the same option could not be
    // told apart by the first alone.
    SCOPED_TRACE(row.arguments.front() + " " + row.arguments.back());
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.text, row.refusal);
    // The optional separates an option that was not given from one given with an empty value;
    // comparing the text alone would confuse the two.
    EXPECT_EQ(line.today.has_value(), row.today != nullptr);
    // Both sides are tested first: reading an empty optional or comparing a string with a null
    // pointer is undefined.
    if (line.today && row.today != nullptr) EXPECT_EQ(*line.today, row.today);
  }
  const std::string help = Read({"--help"}).text;
  EXPECT_NE(help.find("--desk [FOLDER] [--name NAME]... [--json] [--today DATE]"), std::string::npos);
  EXPECT_NE(help.find("--today <YYYY-MM-DD>"), std::string::npos);
}

TEST(CommandLineTest, TheFenAndItsPly) {
  using Action = CommandLine::Action;
  // "-1" after --ply is read as its value and then refused, not taken for another option. "+3" is
  // refused too, so a sign is not accepted even where the number would be in range.
  const struct Row {
    std::vector<std::string> arguments;
    Action action;
    // -1 means that no --ply was given, which keeps 0 free as a real request. In refused rows it
    // is a filler that is not compared.
    int ply;
    std::string refusal;
  } rows[] = {
      {{"--fen", "g.chs"}, Action::Fen, -1, ""},
      {{"--fen", "g.chs", "--ply", "0"}, Action::Fen, 0, ""},
      {{"--ply", "12", "--fen", "g.chs"}, Action::Fen, 12, ""},
      {{"--fen", "g.chs", "--ply", "-1"}, Action::Refuse, -1, "--ply takes a number of half-moves, 0 or more."},
      {{"--fen", "g.chs", "--ply", "x"}, Action::Refuse, -1, "--ply takes a number of half-moves, 0 or more."},
      {{"--fen", "g.chs", "--ply", "+3"}, Action::Refuse, -1, "--ply takes a number of half-moves, 0 or more."},
      {{"--ply", "3", "g.chs"}, Action::Refuse, -1, "--ply belongs to --fen or --analyse."},
      {{"--fen", "g.chs", "h.chs"}, Action::Refuse, -1, "--fen takes its one game file as its value."},
      {{"--fen", "g.chs", "--desk"}, Action::Refuse, -1,
       "--fen cannot be used with the conversions, printing or the desk."},
      {{"--fen", "g.chs", "--export-pgn", "out.pgn"}, Action::Refuse, -1,
       "--fen cannot be used with the conversions, printing or the desk."},
      // The conditional lines take their one file, and nothing else.
      {{"--conditionals", "g.chs"}, Action::Conditionals, -1, ""},
      {{"--conditionals", "g.chs", "h.chs"}, Action::Refuse, -1,
       "--conditionals takes its one game file as its value, and no other option."},
      {{"--conditionals", "g.chs", "--fen", "g.chs"}, Action::Refuse, -1,
       "--conditionals takes its one game file as its value, and no other option."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.front() + " " + row.arguments.back());
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.text, row.refusal);
    // The conditional lines pass on as well: they have no --ply, so their ply must still be -1.
    if (row.action != Action::Fen && row.action != Action::Conditionals) continue;
    // The option's own value ends up as the single entry of games, wherever --ply stood on the
    // line.
    EXPECT_EQ(line.games, std::vector<std::string>{"g.chs"});
    EXPECT_EQ(line.ply, row.ply);
  }
  EXPECT_NE(Read({"--help"}).text.find("--fen FILE.chs [--ply N]"), std::string::npos);
}

TEST(CommandLineTest, TheAnalysisAndItsLimits) {
  using Action = CommandLine::Action;
  const struct Row {
    std::vector<std::string> arguments;
    Action action;
    std::string refusal;
    // Values for options not given: -1 for ply, since 0 is a valid ply, and 0 for the others,
    // whose ranges start at 1. The refused rows leave these out; they become 0 and are not
    // compared.
    int ply, depth, movetime, lines;
  } rows[] = {
      {{"--analyse", "g.chs"}, Action::Analyse, "", -1, 0, 0, 0},
      {{"--analyse", "g.chs", "--ply", "4", "--depth", "20", "--lines", "5"}, Action::Analyse, "", 4, 20, 0, 5},
      {{"--movetime", "500", "--analyse", "g.chs", "--json"}, Action::Analyse, "", -1, 0, 500, 0},
      {{"--analyse", "g.chs", "--depth", "20", "--movetime", "9"}, Action::Refuse,
       "--depth and --movetime cannot be used together."},
      {{"--analyse", "g.chs", "--depth", "0"}, Action::Refuse, "--depth takes a depth of 1 to 99."},
      {{"--analyse", "g.chs", "--movetime", "-5"}, Action::Refuse, "--movetime takes 1 to 3600000 milliseconds."},
      {{"--analyse", "g.chs", "--lines", "6"}, Action::Refuse, "--lines takes 1 to 5 lines."},
      {{"--analyse", "g.chs", "--ply", "+1"}, Action::Refuse, "--ply takes a number of half-moves, 0 or more."},
      {{"--analyse", "g.chs", "--engine", ""}, Action::Refuse, "--engine takes the engine's program."},
      {{"--analyse", "g.chs", "h.chs"}, Action::Refuse, "--analyse takes its one game file as its value."},
      {{"--analyse", "g.chs", "--fen", "g.chs"}, Action::Refuse,
       "--analyse cannot be used with the conversions, printing, the desk or --fen."},
      {{"--depth", "3", "g.chs"}, Action::Refuse, "--depth belongs to --analyse."},
      {{"--engine", "/bin/sh"}, Action::Refuse, "--engine belongs to --analyse."},
  };
  // The refused rows sit just outside the ranges: depth 0 against 1 to 99, 6 lines against 1 to 5,
  // and a negative time. Depth and movetime exclude each other even when both are in range.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.front() + " " + row.arguments.back());
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.text, row.refusal);
    if (row.action != Action::Analyse) continue;
    EXPECT_EQ(line.games, std::vector<std::string>{"g.chs"});
    EXPECT_EQ(line.ply, row.ply);
    EXPECT_EQ(line.depth, row.depth);
    EXPECT_EQ(line.movetime, row.movetime);
    EXPECT_EQ(line.lines, row.lines);
  }
  // The table has no column for json or engine, so these two are read apart. The engine's path
  // must come back exactly as given.
  EXPECT_TRUE(Read({"--analyse", "g.chs", "--json"}).json);
  EXPECT_EQ(Read({"--analyse", "g.chs", "--engine", "/usr/games/toga2"}).engine, "/usr/games/toga2");
}

TEST(CommandLineTest, TheMoveMessageAndItsRepeat) {
  using Action = CommandLine::Action;
  // With --card the general refusal is expected, although --card without --print-pdf has a message
  // of its own in the first table. The check for options that exclude each other therefore has to
  // come before that one.
  const struct Row {
    std::vector<std::string> arguments;
    Action action;
    // 0 means that no --repeat was given, as the option itself takes 1 or 2. "01" is refused
    // although its number is 1, so the spelling counts and not just the value.
    int repeat;
    std::string refusal;
  } rows[] = {
      {{"--move-message", "g.chs"}, Action::MoveMessage, 0, ""},
      {{"--move-message", "g.chs", "--repeat", "2", "--today", "2027-03-01"}, Action::MoveMessage, 2, ""},
      {{"--repeat", "1", "--move-message", "g.chs"}, Action::MoveMessage, 1, ""},
      {{"--move-message", "g.chs", "--repeat", "3"}, Action::Refuse, 0, "--repeat takes 1 or 2."},
      {{"--move-message", "g.chs", "--repeat", "01"}, Action::Refuse, 0, "--repeat takes 1 or 2."},
      {{"--repeat", "1", "g.chs"}, Action::Refuse, 0, "--repeat belongs to --move-message."},
      {{"--move-message", "g.chs", "h.chs"}, Action::Refuse, 0, "--move-message takes its one game file as its value."},
      {{"--move-message", "g.chs", "--fen", "g.chs"}, Action::Refuse, 0,
       "--move-message cannot be used with the conversions, printing, the desk, --fen or --analyse."},
      {{"--move-message", "g.chs", "--analyse", "g.chs"}, Action::Refuse, 0,
       "--move-message cannot be used with the conversions, printing, the desk, --fen or --analyse."},
      {{"--move-message", "g.chs", "--card"}, Action::Refuse, 0,
       "--move-message cannot be used with the conversions, printing, the desk, --fen or --analyse."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.front() + " " + row.arguments.back());
    const CommandLine line = Read(row.arguments);
    EXPECT_EQ(line.action, row.action);
    EXPECT_EQ(line.text, row.refusal);
    // Refused rows stop here; their repeat of 0 is a filler.
    if (row.action != Action::MoveMessage) continue;
    EXPECT_EQ(line.games, std::vector<std::string>{"g.chs"});
    EXPECT_EQ(line.repeat, row.repeat);
  }
  EXPECT_NE(Read({"--help"}).text.find("--move-message FILE.chs [--repeat 1|2] [--today DATE]"), std::string::npos);
}

TEST(CommandLineTest, HelpNamesOnlyTheProgramsOwnOptions) {
  const std::string help = Read({"--help"}).text;
  EXPECT_EQ(help.find("--help-all"), std::string::npos);
  // The first table shows that -platform is accepted, yet the help must not mention it. The bare
  // word is searched for, so no other help text may contain it either.
  EXPECT_EQ(help.find("platform"), std::string::npos);
  EXPECT_NE(help.find("FILE"), std::string::npos);
}

// The folder comes from a macro that the build has to define. The games in it are read here and
// not written; damaged variants go to a temporary folder.
std::string Fixture(const char* name) { return std::string(PAWNPOST_TEST_DATA) + "/" + name; }

// The program as started with a game file, or none: what it said, the game it
// shows and whether the Enter Moves dialog came up, each through the real
// application object and window.
TEST(StartFileTest, EachKindOfStartFile) {
  // Deletes its folder when the test ends, so it has to outlive every row that opens a file in it.
  QTemporaryDir dir;
  // Writes the bytes unchanged and returns the path. The file is closed when the lambda ends, so
  // its content is on disk before the application opens it.
  const auto make = [&dir](const char* name, const std::string& bytes) {
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName().toStdString();
  };
  QFile finished(QString::fromStdString(Fixture("fools-mate.chs")));
  ASSERT_TRUE(finished.open(QIODevice::ReadOnly));
  // Must hold more than 10 bytes: the cut row takes size() - 10 of an unsigned size, which would
  // wrap round for a shorter file and leave it whole.
  const std::string whole = finished.readAll().toStdString();

  // Three outcomes beside the game in progress: no file gives a new game without the dialog, a
  // file that cannot be read gives a message and a new game with the dialog open, and a finished
  // game is loaded but refuses further moves.
  const struct Row {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::string>> messages;  // text, caption
    std::int16_t inEnter;
    std::int16_t isNewGame;
    const char* playerW;
  } rows[] = {
      {"no file", "", {}, 0, 1, ""},
      {"a game in progress", Fixture("in-progress.chs"), {}, 1, 0, "Ann Whitfield"},
      {"a finished game", Fixture("fools-mate.chs"),
       {{"This game has been won by Black.", "Cannot enter more moves"}}, 0, 0, "Ann Whitfield"},
      {"a missing file", dir.filePath(QStringLiteral("no-such-game.chs")).toStdString(),
       {{"Unable to open file", "File Error"}}, 1, 1, ""},
      {"a file cut short", make("cut.chs", whole.substr(0, whole.size() - 10)),
       {{"The file is damaged or is not a game file.", "File Error"}}, 1, 1, ""},
      {"an empty file", make("empty.chs", ""),
       {{"The file is damaged or is not a game file.", "File Error"}}, 1, 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Made before the application and destroyed after it, so messages shown while starting are
    // caught.
    ScriptedUser user;
    // argc and argv are declared before app and so outlive it, as Qt's application object goes on
    // using them. The name is a writable array of eight letters and the closing zero, since argv
    // takes char* and not const char*.
    int argc = 1;
    char name[9] = "pawnpost";
    char* argv[2] = {name, nullptr};
    ChessApp app(argc, argv);
    // Set before Start, which is where the file is opened and the messages arise.
    app.StartFile = row.file;
    app.Start();
    // An unchecked cast: it holds as long as the main window's client is a ChessWindow.
    auto& window = *static_cast<ChessWindow*>(app.GetMainWindow()->GetClientWindow());

    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& m : user.messages) {
      shown.emplace_back(m.text, m.caption);
      // Checked in the loop, so each message of a start has to be a plain notice with a single OK
      // button.
      EXPECT_EQ(m.flags, MB_OK | MB_ICONEXCLAMATION);
    }
    // Whole lists are compared, so an extra message or a different order fails just as a missing
    // one does.
    EXPECT_EQ(shown, row.messages);
    EXPECT_EQ(window.InEnter, row.inEnter);
    EXPECT_EQ(window.IsNewGame, row.isNewGame);
    // Compares the characters and not the two pointers.
    EXPECT_STREQ(window.ThisGame.GetPlayerW(), row.playerW);
    // A failed load ends with a new game, so the file name is compared just where a game was
    // really read.
    if (row.isNewGame == 0) {
      EXPECT_EQ(window.FileData->FileName, row.file);  // the target of File > Save
    }
    EXPECT_TRUE(user.unexpected.empty());
  }
}

}  // namespace
