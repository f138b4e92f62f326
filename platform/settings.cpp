#include "settings.h"

#include <QSettings>
#include <QString>

#include "seam.h"

std::string ReadSetting(const char* key, const std::string& fallback) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    const auto it = user->settings.find(key);
    return it != user->settings.end() ? it->second : fallback;
  }
  const QSettings settings;
  const QVariant value = settings.value(QString::fromLatin1(key));
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void WriteSetting(const char* key, const std::string& value) {
  if (ScriptedUser* user = ScriptedUser::Active()) {
    user->settings[key] = value;
    return;
  }
  QSettings settings;
  settings.setValue(QString::fromLatin1(key), QString::fromStdString(value));
}
