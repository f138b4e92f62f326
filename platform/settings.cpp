#include "settings.h"

#include <QSettings>
#include <QStringList>

namespace {

// ~/.config/Pawnpost/Pawnpost.conf, or where XDG_CONFIG_HOME points.
struct Store : QSettings {
  Store() : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pawnpost"), QStringLiteral("Pawnpost")) {}
};

}  // namespace

std::vector<std::string> ReadSettingList(const char* key) {
  std::vector<std::string> values;
  for (const QString& v : Store().value(QLatin1String(key)).toStringList()) values.push_back(v.toUtf8().toStdString());
  return values;
}

void WriteSettingList(const char* key, const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& v : values) list << QString::fromUtf8(v.c_str());
  Store store;
  store.setValue(QLatin1String(key), list);
}

std::string ReadSetting(const char* key, const std::string& fallback) {
  return Store().value(QLatin1String(key), QString::fromUtf8(fallback.c_str())).toString().toUtf8().toStdString();
}

void WriteSetting(const char* key, const std::string& value) {
  Store store;
  store.setValue(QLatin1String(key), QString::fromUtf8(value.c_str()));
}
