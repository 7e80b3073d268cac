#!/usr/bin/python3
"""Makes a truly bold "Tahoma" face for our Wine prefixes.

Wine's own tahomabd.ttf draws its letters in the regular weight (only the
spacing is wider), so bold texts look regular under Wine, while Windows'
Tahoma Bold is clearly bold. This takes the outlines of a bold sans font that
Debian ships (DejaVu Sans Condensed Bold is the closest in shape and width)
and gives it Tahoma Bold's metrics and names:

- every letter Tahoma Bold has gets Tahoma Bold's advance width, its outline
  centred in that width, so a line of text is exactly as long as on Windows;
- the vertical metrics are Tahoma's, so a font of a given cell height draws
  letters of the same size;
- family "Tahoma", style "Bold", weight 700.

Kerning is dropped: it was made for the old spacing.

Usage: make-bold-tahoma.py BOLD_SOURCE.ttf TAHOMA_BOLD_METRICS.ttf OUT.ttf
Needs Debian's python3-fonttools (run by /usr/bin/python3).
"""
import sys

from fontTools.ttLib import TTFont


def respace(font, metrics):
    """Gives each glyph the advance width Tahoma Bold has for its character."""
    target_cmap = metrics.getBestCmap()
    source_cmap = font.getBestCmap()
    target_widths = metrics["hmtx"].metrics
    glyf = font["glyf"]
    hmtx = font["hmtx"].metrics
    shift = {}
    for code, name in source_cmap.items():
        if code in target_cmap and name not in shift:
            advance = target_widths[target_cmap[code]][0]
            shift[name] = (advance, (advance - hmtx[name][0]) // 2)
    # Composite glyphs place their parts by offsets: a part that moves by its
    # own shift must be moved back before the composite's shift applies.
    for name in font.getGlyphOrder():
        if name not in shift:
            continue
        advance, dx = shift[name]
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x += dx - shift.get(component.glyphName, (0, 0))[1]
        elif glyph.numberOfContours > 0:
            coordinates = glyph.coordinates
            for i in range(len(coordinates)):
                x, y = coordinates[i]
                coordinates[i] = (x + dx, y)
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance = shift[name][0] if name in shift else hmtx[name][0]
        hmtx[name] = (advance, getattr(glyph, "xMin", 0) if glyph.numberOfContours else 0)


def take_vertical_metrics(font, metrics):
    os2, source_os2 = font["OS/2"], metrics["OS/2"]
    for field in ("usWinAscent", "usWinDescent", "sTypoAscender", "sTypoDescender",
                  "sTypoLineGap", "xAvgCharWidth"):
        setattr(os2, field, getattr(source_os2, field))
    for field in ("ascent", "descent", "lineGap"):
        setattr(font["hhea"], field, getattr(metrics["hhea"], field))


def rename(font):
    os2 = font["OS/2"]
    os2.usWeightClass = 700
    os2.usWidthClass = 5
    os2.fsSelection = 0x20  # bold, nothing else
    os2.panose.bWeight = 8
    font["head"].macStyle = 0x1
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, "Tahoma"), (2, "Bold"), (3, "Tahoma Bold (from DejaVu Sans Condensed Bold)"),
                          (4, "Tahoma Bold"), (6, "Tahoma-Bold")):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)


def main(source_path, metrics_path, out_path):
    font = TTFont(source_path)
    metrics = TTFont(metrics_path)
    if font["head"].unitsPerEm != metrics["head"].unitsPerEm:
        sys.exit("make-bold-tahoma: the two fonts differ in units per em")
    for table in ("kern", "GPOS"):
        if table in font:
            del font[table]
    respace(font, metrics)
    take_vertical_metrics(font, metrics)
    rename(font)
    # A fixed date, so that the same inputs give the same file.
    font["head"].created = font["head"].modified = 3786825600  # 2024-01-01
    font.save(out_path, reorderTables=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
