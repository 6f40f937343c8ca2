#include "funktionen/SheetLayout.h"

#include <algorithm>
#include <numeric>

namespace funktionen {

namespace {

constexpr double Gap = 10;          // between blocks
constexpr double TableGap = 14;     // between tables side by side
constexpr double Padding = 4;       // inside a cell
constexpr double Indent = 16;       // a level of the call tree
constexpr double Handwriting = 1.1; // a blank cell is wider than the print it stands for
constexpr double BlankWidth = 36;   // and never narrower than this
constexpr const char* TreeBlank = "________";

class Sheet {
public:
    Sheet(const Worksheet& sheet, const SheetMetrics& metrics) : sheet_(sheet), m_(metrics) {}

    std::vector<SheetPage> Pages() {
        Front(sheet_.title, false);
        Line("Name: ", "Datum: ");
        Routines();
        for (const SheetPart& part : sheet_.parts)
            for (const std::string& task : part.tasks)
                Text(Left, Width, task, SheetFont::Body);
        y_ += Gap / 2;
        Body(false);
        if (sheet_.solution) {
            Front("Lösung", true);
            Body(true);
        }
        return std::move(pages_);
    }

private:
    static constexpr double Left = SheetMargin;
    static constexpr double Right = SheetWidth - SheetMargin;
    static constexpr double Bottom = SheetHeight - SheetMargin;
    static constexpr double Width = Right - Left;

    SheetPage& Page() { return pages_.back(); }

    void NewPage() {
        pages_.emplace_back();
        y_ = SheetMargin;
    }

    // A new page where `height` does not fit below what the page holds.
    void Need(double height) {
        if (pages_.empty() || (y_ + height > Bottom && y_ > SheetMargin))
            NewPage();
    }

    void Text(double x, double width, const std::string& text, SheetFont font) {
        const double height = m_.lineHeight(font);
        Need(height);
        Page().texts.push_back({x, y_, width, height, text, font, false});
        y_ += height;
    }

    void Front(const std::string& title, bool newPage) {
        if (newPage)
            NewPage();
        Text(Left, Width, title, SheetFont::Title);
        y_ += Gap / 2;
        Text(Left, Width, sheet_.inputs, SheetFont::Heading);
        y_ += Gap;
    }

    // "Name: ________  Datum: ________", lines to write on.
    void Line(const std::string& name, const std::string& date) {
        const double height = m_.lineHeight(SheetFont::Body) * 2;
        Need(height);
        const double nameWidth = m_.width(name, SheetFont::Body);
        const double dateWidth = m_.width(date, SheetFont::Body);
        const double dateAt = Left + Width * 0.62;
        Page().texts.push_back({Left, y_, nameWidth, height, name, SheetFont::Body, false});
        Page().texts.push_back({dateAt, y_, dateWidth, height, date, SheetFont::Body, false});
        const double base = y_ + height * 0.75;
        Page().lines.push_back({Left + nameWidth, base, dateAt - TableGap, base});
        Page().lines.push_back({dateAt + dateWidth, base, Right, base});
        y_ += height + Gap;
    }

    // The twins' routines side by side, each under its heading.
    void Routines() {
        if (sheet_.parts.empty())
            return;
        const double count = static_cast<double>(sheet_.parts.size());
        const double width = (Width - TableGap * (count - 1)) / count;
        std::vector<double> heights;
        for (std::size_t part = 0; part < sheet_.parts.size(); ++part)
            heights.push_back(RoutineHeight(part, width));
        Need(*std::max_element(heights.begin(), heights.end()));
        const double top = y_;
        double bottom = top;
        double x = Left;
        for (std::size_t part = 0; part < sheet_.parts.size(); ++part) {
            y_ = top;
            Text(x, width, sheet_.parts[part].heading, SheetFont::Heading);
            y_ += Gap / 2;
            Routine(part, x, width);
            bottom = std::max(bottom, y_);
            x += width + TableGap;
        }
        y_ = bottom + Gap;
    }

    // A Struktogramm wider than its place is scaled down to it.
    std::array<double, 2> PictureSize(std::size_t part, double width) const {
        const auto [w, h] = m_.picture(part);
        const double scale = w > width ? width / w : 1.0;
        return {w * scale, h * scale};
    }

    double RoutineHeight(std::size_t part, double width) const {
        const double heading = m_.lineHeight(SheetFont::Heading) + Gap / 2;
        if (m_.picture)
            return heading + PictureSize(part, width)[1];
        return heading + m_.lineHeight(SheetFont::Program) *
                             static_cast<double>(sheet_.parts[part].program.size());
    }

    // The tables of every part, then the call tree.
    void Body(bool solution) {
        std::vector<const SheetTable*> tables;
        for (const SheetPart& part : sheet_.parts)
            for (const SheetTable& table : part.tables)
                tables.push_back(&table);
        Tables(tables, solution);
        for (const SheetPart& part : sheet_.parts)
            if (!part.tree.empty())
                Tree(part, solution);
    }

    void Routine(std::size_t part, double x, double width) {
        if (m_.picture) {
            const auto [w, h] = PictureSize(part, width);
            Page().pictures.push_back({x, y_, w, h, part});
            y_ += h;
            return;
        }
        for (const std::string& line : sheet_.parts[part].program)
            Text(x, width, line, SheetFont::Program);
    }

    struct Columns {
        std::vector<double> widths;
        double Total() const { return std::accumulate(widths.begin(), widths.end(), 0.0); }
    };

    // Wide enough for the key's values, and for writing them by hand where they are blank.
    Columns WidthsOf(const SheetTable& table) const {
        Columns columns;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            double width = m_.width(table.columns[c], SheetFont::Bold);
            double values = 0;
            for (const SheetRow& row : table.rows)
                if (!row.gap && c < row.cells.size())
                    values = std::max(values, m_.width(row.cells[c], SheetFont::Body));
            if (c > 0)
                values = std::max(values * Handwriting, BlankWidth);
            columns.widths.push_back(std::max(width, values) + 2 * Padding);
        }
        for (const SheetRow& row : table.rows)
            if (row.gap && !columns.widths.empty()) {
                const double need = m_.width(row.cells.front(), SheetFont::Small) + 2 * Padding;
                columns.widths.back() += std::max(0.0, need - columns.Total());
            }
        if (const double total = columns.Total(); total > Width)
            for (double& width : columns.widths)
                width *= Width / total;
        return columns;
    }

    // Room to write in.
    double RowHeight() const { return m_.lineHeight(SheetFont::Body) * 1.45; }

    double HeightOf(const SheetTable& table) const {
        return m_.lineHeight(SheetFont::Heading) + Gap / 2 +
               RowHeight() * static_cast<double>(table.rows.size() + 1);
    }

    // Tables side by side as far as they fit in the width, the next ones below.
    void Tables(const std::vector<const SheetTable*>& tables, bool solution) {
        std::size_t first = 0;
        while (first < tables.size()) {
            double width = WidthsOf(*tables[first]).Total();
            double height = HeightOf(*tables[first]);
            std::size_t end = first + 1;
            for (; end < tables.size(); ++end) {
                const double next = WidthsOf(*tables[end]).Total();
                if (width + TableGap + next > Width)
                    break;
                width += TableGap + next;
                height = std::max(height, HeightOf(*tables[end]));
            }
            Need(height);
            double x = Left;
            for (std::size_t t = first; t < end; ++t)
                x += Table(*tables[t], x, solution) + TableGap;
            y_ += height + Gap;
            first = end;
        }
    }

    // Draws the table at x, y_ and hands back its width.
    double Table(const SheetTable& table, double x, bool solution) {
        const Columns columns = WidthsOf(table);
        const double width = columns.Total();
        double y = y_;
        const double titleHeight = m_.lineHeight(SheetFont::Heading);
        Page().texts.push_back({x, y, width, titleHeight, table.title, SheetFont::Heading, false});
        y += titleHeight + Gap / 2;
        const double top = y;
        const double rowHeight = RowHeight();
        Cells(table.columns, columns, x, y, SheetFont::Bold, true);
        for (const SheetRow& row : table.rows) {
            y += rowHeight;
            Page().lines.push_back({x, y, x + width, y});
            if (row.gap) {
                Page().texts.push_back({x + Padding, y, width - 2 * Padding, rowHeight,
                                        row.cells.front(), SheetFont::Small, true});
                continue;
            }
            std::vector<std::string> cells = row.cells;
            if (!solution && !row.given)
                std::fill(cells.begin() + 1, cells.end(), std::string());
            Cells(cells, columns, x, y, SheetFont::Body, false);
        }
        const double bottom = y + rowHeight;
        Page().lines.push_back({x, top, x + width, top});
        Page().lines.push_back({x, bottom, x + width, bottom});
        // The column rules, through the gap rows too only at the table's sides.
        double at = x;
        Page().lines.push_back({at, top, at, bottom});
        for (const double w : columns.widths) {
            at += w;
            Rules(table, at, top, rowHeight, at >= x + width - 0.01);
        }
        return width;
    }

    void Rules(const SheetTable& table, double at, double top, double rowHeight, bool side) {
        double y = top;
        for (std::size_t r = 0; r <= table.rows.size(); ++r, y += rowHeight)
            if (side || r == 0 || !table.rows[r - 1].gap)
                Page().lines.push_back({at, y, at, y + rowHeight});
    }

    void Cells(const std::vector<std::string>& cells, const Columns& columns, double x, double y,
               SheetFont font, bool centred) {
        for (std::size_t c = 0; c < cells.size() && c < columns.widths.size(); ++c) {
            if (!cells[c].empty())
                Page().texts.push_back({x + Padding, y, columns.widths[c] - 2 * Padding,
                                        RowHeight(), cells[c], font, centred || c == 0});
            x += columns.widths[c];
        }
    }

    // The call tree as an outline, each call's line joined to its caller's.
    void Tree(const SheetPart& part, bool solution) {
        if (!solution)
            Text(Left, Width, part.treeTask, SheetFont::Body);
        y_ += Gap / 2;
        const double height = m_.lineHeight(SheetFont::Body) * 1.2;
        const auto& tree = part.tree;
        for (std::size_t i = 0; i < tree.size(); ++i) {
            Need(height);
            const double x = Left + Indent * static_cast<double>(tree[i].depth);
            std::string text = tree[i].call + " = " + (solution ? tree[i].value : TreeBlank);
            if (tree[i].repeated)
                text += "  (wiederholt)";
            Page().texts.push_back({x, y_, Right - x, height, text, SheetFont::Body, false});
            Connect(tree, i, height);
            y_ += height;
        }
        y_ += Gap;
    }

    // Whether a later node at `depth` follows `i` before the tree climbs above that depth.
    static bool Continues(const std::vector<SheetTreeNode>& tree, std::size_t i,
                          std::size_t depth) {
        for (std::size_t j = i + 1; j < tree.size(); ++j) {
            if (tree[j].depth < depth)
                return false;
            if (tree[j].depth == depth)
                return true;
        }
        return false;
    }

    void Connect(const std::vector<SheetTreeNode>& tree, std::size_t i, double height) {
        const std::size_t depth = tree[i].depth;
        const double middle = y_ + height / 2;
        for (std::size_t d = 1; d <= depth; ++d) {
            const double x = Left + Indent * static_cast<double>(d - 1) + Padding;
            if (d < depth) {
                if (Continues(tree, i, d))
                    Page().lines.push_back({x, y_, x, y_ + height});
                continue;
            }
            Page().lines.push_back({x, y_, x, Continues(tree, i, d) ? y_ + height : middle});
            Page().lines.push_back({x, middle, x + Indent - 2 * Padding, middle});
        }
    }

    const Worksheet& sheet_;
    const SheetMetrics& m_;
    std::vector<SheetPage> pages_;
    double y_ = SheetMargin;
};

} // namespace

std::vector<SheetPage> LayOutSheet(const Worksheet& sheet, const SheetMetrics& metrics) {
    return Sheet(sheet, metrics).Pages();
}

} // namespace funktionen
