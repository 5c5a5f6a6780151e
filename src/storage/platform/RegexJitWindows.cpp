#include <QByteArray>
#include <QtGlobal>

// Under MinGW a thread other than the main one that has matched a regular expression
// crashes or hangs when it ends (a server command or an export run off the window's
// thread): Qt keeps each thread's stack for compiled patterns in a thread_local whose
// destructor fails there. The program's patterns are short, and the interpreter matches
// them fast enough, so the compiler is off before anything is matched.
namespace {

void turnRegexCompilerOff()
{
    qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(turnRegexCompilerOff)

// Named to the linker by every program that links this floor, so the file is always in.
extern "C" void velmora_regex_compiler_off() { }
