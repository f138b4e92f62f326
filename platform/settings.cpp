/*
 * Keeps settings in one of two places, chosen afresh at each call: the maps of the active
 * ScriptedUser, or else the user's settings file through QSettings. Texts are UTF-8 outside and
 * QString inside the file's store.
 */
#include "settings.h"

#include <QSettings>
#include <QStringList>

#include "seam.h"

namespace {

// ~/.config/Pawnpost/Pawnpost.conf, or where XDG_CONFIG_HOME points.
struct Store : QSettings {
  Store() : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pawnpost"), QStringLiteral("Pawnpost")) {}
};

}  // namespace

std::vector<std::string> ReadSettingList(const char* key) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    const auto it = user->settingLists.find(key);
    return it != user->settingLists.end() ? it->second : std::vector<std::string>();
  }
  std::vector<std::string> values;
  // A list of one text can come back from the file as a plain string; toStringList makes it a list
  // of one again.
  for (const QString& v : Store().value(QLatin1String(key)).toStringList()) values.push_back(v.toUtf8().toStdString());
  return values;
}

void WriteSettingList(const char* key, const std::vector<std::string>& values) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->settingLists[key] = values;
    return;
  }
  QStringList list;
  for (const std::string& v : values) list << QString::fromUtf8(v.c_str());
  // The store lives just for this call, and its destructor writes the change out to the file.
  Store store;
  store.setValue(QLatin1String(key), list);
}

std::string ReadSetting(const char* key, const std::string& fallback) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    const auto it = user->settings.find(key);
    // The fallback is handed back but not stored, so a later call may give another.
    return it != user->settings.end() ? it->second : fallback;
  }
  return Store().value(QLatin1String(key), QString::fromUtf8(fallback.c_str())).toString().toUtf8().toStdString();
}

void WriteSetting(const char* key, const std::string& value) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->settings[key] = value;
    return;
  }
  Store store;
  store.setValue(QLatin1String(key), QString::fromUtf8(value.c_str()));
}
