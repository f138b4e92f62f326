/*
 * Turns the arguments into a BatchLine that tells the caller to start interactively, export,
 * import or refuse, and writes text to the standard streams. ReadBatchLine first scans for a batch
 * option and returns at once when there is none; only then does the Qt parser check how the
 * options combine. A refusal is not printed here but comes back as text for the caller to show.
 */
#include "batchline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstring>

BatchLine ReadBatchLine(int argc, const char* const* argv) {
  BatchLine line;
  bool batch = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A prefix test, so that --export-pgn=OUT.pgn counts as well as the two-word form.
    // --export-pgnx passes too, and the parser then refuses it as unknown.
    batch = batch || a.rfind("--export-pgn", 0) == 0 || a.rfind("--import-pgn", 0) == 0;
  }
  if (!batch) return line;

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption exportPgn(QStringLiteral("export-pgn"),
                                     QStringLiteral("Write the game files given to one PGN file (- for standard output)."),
                                     QStringLiteral("OUT.pgn"));
  const QCommandLineOption importPgn(QStringLiteral("import-pgn"),
                                     QStringLiteral("Write each game of a PGN file as its own game file."),
                                     QStringLiteral("IN.pgn"));
  const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The folder for --import-pgn."),
                                  QStringLiteral("DIR"));
  parser.addOption(exportPgn);
  parser.addOption(importPgn);
  parser.addOption(output);
  parser.addPositionalArgument(QStringLiteral("FILE.chs"), QStringLiteral("Game files for --export-pgn."));

  // Refuse holds from here on, so a failed check only has to set its text.
  line.action = BatchLine::Action::Refuse;
  // parse reports an error by its return value, where process would print it and exit.
  if (!parser.parse(arguments)) {
    line.text = parser.errorText().toStdString();
    return line;
  }
  const QStringList names = parser.positionalArguments();
  if (parser.isSet(exportPgn) && parser.isSet(importPgn)) {
    line.text = "--export-pgn and --import-pgn cannot be used together.";
  } else if (parser.isSet(exportPgn)) {
    if (parser.isSet(output)) {
      line.text = "--output belongs to --import-pgn.";
    } else if (names.isEmpty()) {
      line.text = "--export-pgn needs at least one game file.";
    } else {
      line.action = BatchLine::Action::ExportPgn;
      line.pgn = parser.value(exportPgn).toStdString();
      for (const QString& n : names) line.games.push_back(n.toStdString());
    }
  } else {
    if (!parser.isSet(output)) {
      line.text = "--import-pgn needs --output DIR.";
    } else if (!names.isEmpty()) {
      line.text = "--import-pgn takes no game files.";
    } else {
      line.action = BatchLine::Action::ImportPgn;
      line.pgn = parser.value(importPgn).toStdString();
      line.folder = parser.value(output).toStdString();
    }
  }
  return line;
}

bool PrintOut(const std::string& text) {
  // fwrite may only fill the buffer, so a full disk can first show in the flush; both must
  // succeed.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

void PrintError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}
