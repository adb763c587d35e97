#pragma once
// The passcode text box of the passcode dialogs: "*" for each character, at most six
// characters, digits only (a typed letter is discarded, a paste holding one is refused whole).

class QLineEdit;
class QObject;

QLineEdit* NewPasscodeBox(const char* objectName, QObject* validatorParent);
