#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr char kProgram[] = "pawnpost";

// Every option the program knows, declared once for reading and for --help.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Show the version and exit.")};

  void AddTo(QCommandLineParser& parser) const {
    parser.addOption(help);
    parser.addOption(version);
    // Qt's own documented options are let through for the application object
    // to take; they are not listed in the help.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"})
      parser.addOption(Hidden(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"))));
    for (const char* name : {"reverse", "widgetcount"}) parser.addOption(Hidden(QCommandLineOption(QLatin1String(name))));
  }

  static QCommandLineOption Hidden(QCommandLineOption option) {
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
  }
};

QString HelpText(const QCommandLineParser& parser) {
  // The parser names the program after argv[0], or not at all before the
  // application object exists; the usage line always names it pawnpost.
  QString text = parser.helpText();
  text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
  return QStringLiteral("Usage: %1 [options] [FILE]\n").arg(QLatin1String(kProgram)) + text;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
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
  if (!parser.parse(arguments)) {
    line.action = CommandLine::Action::Refuse;
    line.text = parser.errorText().toStdString();
    return line;
  }
  if (parser.isSet(options.help)) {
    line.action = CommandLine::Action::ShowHelp;
    line.text = HelpText(parser).toStdString();
    return line;
  }
  if (parser.isSet(options.version)) {
    line.action = CommandLine::Action::ShowVersion;
    line.text = "Pawnpost " PAWNPOST_VERSION "\n";
    return line;
  }
  const QStringList names = parser.positionalArguments();
  if (!names.isEmpty() && !names.first().isEmpty()) line.file = QFileInfo(names.first()).absoluteFilePath().toStdString();
  return line;
}

int CommandLine::Answer() const {
  switch (action) {
    case Action::Start:
      return 0;
    case Action::ShowHelp:
    case Action::ShowVersion:
      std::fputs(text.c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::Refuse:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, text.c_str(), kProgram);
      return kUsageError;
  }
  return kUsageError;
}
