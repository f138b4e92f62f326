#include "settings.h"

#include <QSettings>
#include <QStringList>

#include "seam.h"

namespace {

// ~/.config/Pawnpost/Pawnpost.conf, or where XDG_CONFIG_HOME points.
struct Store : QSettings {
  Store() : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pawnpost"), QStringLiteral("Pawnpost")) {}
};

std::string Text(const char* key, const std::string& fallback, bool utf8) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    const auto it = user->settings.find(key);
    return it != user->settings.end() ? it->second : fallback;
  }
  const QString given = utf8 ? QString::fromStdString(fallback) : QString::fromLatin1(fallback.c_str());
  const QString value = Store().value(QLatin1String(key), given).toString();
  return utf8 ? value.toStdString() : value.toLatin1().toStdString();
}

void SetText(const char* key, const std::string& value, bool utf8) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->settings[key] = value;
    return;
  }
  Store store;
  store.setValue(QLatin1String(key), utf8 ? QString::fromStdString(value) : QString::fromLatin1(value.c_str()));
}

}  // namespace

std::vector<std::string> ReadSettingList(const char* key) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    const auto it = user->settingLists.find(key);
    return it != user->settingLists.end() ? it->second : std::vector<std::string>();
  }
  std::vector<std::string> values;
  for (const QString& v : Store().value(QLatin1String(key)).toStringList()) values.push_back(v.toLatin1().toStdString());
  return values;
}

void WriteSettingList(const char* key, const std::vector<std::string>& values) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->settingLists[key] = values;
    return;
  }
  QStringList list;
  for (const std::string& v : values) list << QString::fromLatin1(v.c_str());
  Store store;
  store.setValue(QLatin1String(key), list);
}

std::string ReadSetting(const char* key, const std::string& fallback) { return Text(key, fallback, false); }
void WriteSetting(const char* key, const std::string& value) { SetText(key, value, false); }
std::string ReadSettingPath(const char* key) { return Text(key, std::string(), true); }
void WriteSettingPath(const char* key, const std::string& path) { SetText(key, path, true); }
