// SPDX-License-Identifier: MIT

#pragma once

#include <QValidator>

namespace zzp {

// Keeps out of the name box, as they are typed or pasted, the characters the
// score file cannot hold (a double quote, a control character, one CP932
// lacks), and shows the others in the form the file gives back, so the name
// the player sees is the name saved. The rest of a paste stays.
class NameValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

}  // namespace zzp
