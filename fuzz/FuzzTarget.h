#pragma once
// One fuzz target = one entry point that takes any bytes and must survive them: no crash, no
// undefined behaviour, no leak, no endless loop. A target states what must hold for every input
// with FUZZ_CHECK, which aborts (a finding) when it does not.
//
//   QDT_FUZZ_TARGET(number_rules) {
//       FuzzInput in(data, size);
//       ...
//       return 0;
//   }
//
// The same entry points run under libFuzzer (tools/fuzz) and, in the normal build, through the
// corpus replay test, which feeds them every file of fuzz/corpus/<target>/.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// Every target linked into this program, by name.
std::map<std::string, FuzzEntry>& FuzzRegistry();

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzEntry entry) { FuzzRegistry()[name] = entry; }
};

#define QDT_FUZZ_TARGET(name)                                                               \
    static int QdtFuzzEntry_##name(const uint8_t* data, size_t size);                       \
    static const FuzzRegistration kQdtFuzzRegistration_##name(#name, &QdtFuzzEntry_##name); \
    static int QdtFuzzEntry_##name(const uint8_t* data, size_t size)

// Aborts with the condition's text when it does not hold.
[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : FuzzCheckFailed(#condition, __FILE__, __LINE__))

// Prepares the headless program once per process: a QCoreApplication when there is none, a
// temporary program folder holding a valid English.txt (loaded, so start-up is over), silent
// message boxes and main window, a decimal symbol the targets choose, and an end of the program
// that counts as a finding.
void FuzzSetUpOnce();
// The temporary program folder.
QString FuzzProgramFolder();
// Writes `content` as the file `name` in the program folder.
void FuzzWriteProgramFile(const QString& name, const QByteArray& content);
// The PC's decimal symbol the conversions see from now on ("." or ",").
void FuzzSetLocaleDecimalSymbol(const QString& symbol);

// Takes the input apart from the front; past the end every read answers zeros / empty.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data)), m_size(size) {}
    quint8 Byte() { return m_pos < m_size ? static_cast<quint8>(m_data[m_pos++]) : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    // A byte-counted piece: one length byte, then up to that many bytes.
    QByteArray Piece() { return Bytes(Byte()); }
    QByteArray Bytes(size_t count) {
        const size_t n = count < m_size - m_pos ? count : m_size - m_pos;
        QByteArray out(m_data + m_pos, static_cast<qsizetype>(n));
        m_pos += n;
        return out;
    }
    QByteArray Rest() { return Bytes(m_size - m_pos); }
    bool AtEnd() const { return m_pos >= m_size; }

  private:
    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
