#include "SpreadsheetFile.h"

#include "TextTable.h"

#include "storage/platform/ReplacingFile.h"
#include "storage/records/Cp1252.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace SpreadsheetFile {
namespace {

// Bytes are handed to the file in blocks of about this size.
constexpr qsizetype BlockSize = 1 << 20;

constexpr char Head1[] = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                         "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                         "xmlns=\"http://www.w3.org/TR/REC-html40\">"
                         "<head>"
                         "<meta http-equiv=\"Content-Type\" "
                         "content=\"text/html; charset=windows-1252\">"
                         "<!--[if gte mso 9]><xml>"
                         "<x:ExcelWorkbook>"
                         "<x:ExcelWorksheets>"
                         "<x:ExcelWorksheet>"
                         "<x:Name>";
constexpr char Head2[] = "</x:Name>"
                         "<x:WorksheetOptions>"
                         "<x:Selected/>"
                         "<x:Panes>"
                         "<x:Pane>"
                         "<x:Number>1</x:Number>"
                         "<x:ActiveRow>3</x:ActiveRow>"
                         "</x:Pane>"
                         "</x:Panes>"
                         "<x:ProtectContents>False</x:ProtectContents>"
                         "<x:ProtectObjects>False</x:ProtectObjects>"
                         "<x:ProtectScenarios>False</x:ProtectScenarios>"
                         "</x:WorksheetOptions>"
                         "</x:ExcelWorksheet>"
                         "</x:ExcelWorksheets>"
                         "</x:ExcelWorkbook>"
                         "</xml><![endif]-->"
                         "</head>"
                         "<body>"
                         "<table x:str>";
constexpr char HeaderCell[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
constexpr char DataCell[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char CellEnd[] = "</td>";
constexpr char Tail[] = "</table></body></html>";

// The longest text one byte of a cell can become ("&quot;").
constexpr qsizetype MaxExpansion = 6;

// What becomes of each byte inside a cell (the ends are trimmed first).
enum class Treatment : quint8 {
    Plain,     // written as it is
    Reference, // written as its character reference
    Blank,     // a tab: spreadsheets show it as a blank, so the file holds one
    Dropped,   // other control characters, which spreadsheets show as "?"
};

struct References
{
    std::array<char[8], 256> text {};
    std::array<quint8, 256> size {};
    std::array<Treatment, 256> treatment {};
};

// The character reference that replaces each byte; size 0 for a byte written as it is.
// Line breaks stay, as references: a spreadsheet shows them as a line break in the cell.
const References &references()
{
    static const References table = [] {
        References refs;
        const auto set = [&refs](unsigned char byte, const char *text) {
            std::snprintf(refs.text[byte], sizeof refs.text[byte], "%s", text);
            refs.size[byte] = quint8(std::strlen(text));
            refs.treatment[byte] = Treatment::Reference;
        };
        for (int c = 0; c < 32; ++c)
            refs.treatment[c] = Treatment::Dropped;
        refs.treatment['\t'] = Treatment::Blank;
        set('\r', "&#13;");
        set('\n', "&#10;");
        set('&', "&amp;");
        set('<', "&lt;");
        set('>', "&gt;");
        set('"', "&quot;");
        return refs;
    }();
    return table;
}

bool isBlankOrControl(char byte)
{
    return static_cast<unsigned char>(byte) <= 32;
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Writes the escaped, trimmed cell at `out`, which has room for MaxExpansion bytes per
// byte of `cell`; returns the end of what was written.
char *escapeInto(char *out, QByteArrayView cell)
{
    const References &refs = references();
    const QByteArrayView text = trimmed(cell);
    const char *data = text.data();
    const qsizetype size = text.size();
    // Most cells need no reference at all: find where the first one is needed and copy
    // what comes before it in one go.
    qsizetype plain = 0;
    while (plain < size
        && refs.treatment[static_cast<unsigned char>(data[plain])] == Treatment::Plain
        && !(data[plain] == ' ' && plain > 0 && data[plain - 1] == ' '))
        ++plain;
    std::memcpy(out, data, std::size_t(plain));
    out += plain;
    // Whether the last character shown is a blank, whatever form it took in the file.
    bool afterBlank = plain > 0 && data[plain - 1] == ' ';
    for (qsizetype i = plain; i < size; ++i) {
        const auto code = static_cast<unsigned char>(data[i]);
        const Treatment treatment = refs.treatment[code];
        if (treatment == Treatment::Dropped)
            continue;
        if (code == ' ' || treatment == Treatment::Blank) {
            // Spreadsheets collapse a run of blanks to one unless the later ones are
            // references.
            if (afterBlank) {
                std::memcpy(out, "&#32;", 5);
                out += 5;
            } else {
                *out++ = ' ';
            }
            afterBlank = true;
            continue;
        }
        afterBlank = false;
        if (treatment == Treatment::Reference) {
            std::memcpy(out, refs.text[code], refs.size[code]);
            out += refs.size[code];
        } else {
            *out++ = char(code);
        }
    }
    return out;
}

template<std::size_t N> char *copy(char *out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// The file's bytes gathered in blocks of BlockSize and handed to the file a block at a time.
class BlockWriter
{
public:
    explicit BlockWriter(QFile &file)
        : m_file(file)
        , m_buffer(std::size_t(2 * BlockSize))
        , m_at(m_buffer.data())
    {
    }

    // Makes room for `bytes` more.
    void reserve(qsizetype bytes)
    {
        if (used() + bytes <= qsizetype(m_buffer.size()))
            return;
        flush();
        if (bytes > qsizetype(m_buffer.size())) {
            m_buffer.resize(std::size_t(bytes));
            m_at = m_buffer.data();
        }
    }

    template<std::size_t N> void put(const char (&text)[N]) { put(text, N - 1); }
    void put(const char *text, qsizetype size)
    {
        reserve(size);
        std::memcpy(m_at, text, std::size_t(size));
        m_at += size;
    }
    void put(const QByteArray &bytes) { put(bytes.constData(), bytes.size()); }

    // Space for `bytes` more at the returned address; filledTo() tells how much was used.
    char *room(qsizetype bytes)
    {
        reserve(bytes);
        return m_at;
    }
    void filledTo(char *end) { m_at = end; }

    void putCell(QByteArrayView text)
    {
        reserve(text.size() * MaxExpansion);
        m_at = escapeInto(m_at, text);
    }

    // Hands the gathered bytes over once a block is full.
    void flushFullBlock()
    {
        if (used() >= BlockSize)
            flush();
    }

    void flush()
    {
        if (used() > 0 && m_file.write(m_buffer.data(), used()) != used())
            throw ExportError("write failed");
        m_at = m_buffer.data();
    }

private:
    qsizetype used() const { return m_at - m_buffer.data(); }

    QFile &m_file;
    std::vector<char> m_buffer;
    char *m_at;
};

} // namespace

void appendCell(QByteArray &out, QByteArrayView cp1252Text)
{
    const qsizetype start = out.size();
    out.resize(start + cp1252Text.size() * MaxExpansion);
    char *end = escapeInto(out.data() + start, cp1252Text);
    out.truncate(end - out.constData());
}

void write(const QString &path, const Spreadsheet &sheet)
{
    ReplacingFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportError("cannot create the export file");
    try {
        BlockWriter out(file);
        out.put(Head1);
        out.putCell(Cp1252::encode(sheet.sheetName));
        out.put(Head2);

        out.put("<tr>");
        for (const SpreadsheetColumn &column : sheet.columns) {
            out.put(HeaderCell);
            out.put(QByteArray::number(column.width));
            out.put(">");
            out.putCell(Cp1252::encode(column.header));
            out.put(CellEnd);
        }
        out.put("</tr>");

        const TextTable *rows = sheet.rows;
        const qsizetype rowCount = rows ? rows->rowCount() : 0;
        const int columns = int(sheet.columns.size());
        Q_ASSERT(!rows || rows->columnCount() == columns);
        constexpr qsizetype CellFixed = sizeof DataCell - 1 + sizeof CellEnd - 1;
        std::vector<QByteArrayView> cells(static_cast<std::size_t>(columns));
        for (qsizetype row = 0; row < rowCount; ++row) {
            // Room for the whole row first, so its cells are copied without further checks.
            qsizetype room = 9;
            for (int column = 0; column < columns; ++column) {
                cells[std::size_t(column)] = rows->bytes(row, column);
                room += CellFixed + cells[std::size_t(column)].size() * MaxExpansion;
            }
            char *at = out.room(room);
            at = copy(at, "<tr>");
            for (const QByteArrayView &cell : cells) {
                at = copy(at, DataCell);
                at = escapeInto(at, cell);
                at = copy(at, CellEnd);
            }
            at = copy(at, "</tr>");
            out.filledTo(at);
            out.flushFullBlock();
        }
        out.put(Tail);
        out.flush();
        // commit() ignores a failed flush of buffered bytes (a full disk) and would put a
        // truncated file in place of the last good export; flushing first catches it.
        if (!file.flush())
            throw ExportError("write failed");
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw ExportError("cannot replace the export file");
}

} // namespace SpreadsheetFile
