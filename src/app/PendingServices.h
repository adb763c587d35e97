/*
 * Declares the wait, help-topic and disconnected-menus services.
 */
#pragma once
#include <QString>
void WaitMilliseconds(float ms);
void ShowHelpTopic(const QString& helpFile, const QString& topic);
void SetDisconnectedMenus();
