// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/graphplot.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <string>

namespace calvenor {

// Largest scale factor the panel shows; beyond it the graph is too large.
inline constexpr int maxScaleFactor = 1000;
// The scaled vertex is brought within ±vertexBound panel units on both axes.
inline constexpr double vertexBound = 60;

struct ScaleSearch {
    int scaleFactor = 1;
    double vertexX = 0; // v = −b/(2a·k) as the abscissa search left it
    double vertexY = 0; // w = (4ac − b²)/(4a·k) as the ordinate search left it
    bool tooLarge = false;
};

// The scale searches of a draw, both from k = 1: k rises until v lies within ±60, then further until w
// does. A search stops as soon as k passes maxScaleFactor (tooLarge, k = maxScaleFactor + 1); a vertex
// that is not finite never comes within bounds and so ends there as well.
ScaleSearch searchScale(double a, double b, double c);

// Texts of the axis value labels at scale k: 100·k and −100·k.
std::string upperAxisText(int k);
std::string lowerAxisText(int k);
// "(" x "," y ")" with the vertex's number texts.
std::string vertexLabelText(const QuadraticVertex& vertex);

enum class GraphOutcome { NotSolved, TooLarge, Drawn };

// The graph of the quadratic window: the toggle, the scale, and what the panel shows besides its pixels
// (the axis value labels, the vertex label, whether it is visible and how often it has been erased).
class Graph {
public:
    // Window load: scale 1, stored vertex 0.
    void load();
    // The graph reset of AC: also the panel is hidden and shown again (erasing it) and the vertex label
    // hidden. The axis value labels keep their texts.
    void reset();
    // The graph toggle: widen or narrow the window; widening shows the panel.
    void toggle();
    bool expanded() const { return m_expanded; }

    // Scale search of a draw; false when the graph is too large to show (k keeps its value).
    bool search(double a, double b, double c);
    // After a successful search: axis labels, the curve into `pixels` (not cleared first), the vertex label.
    void draw(double a, double b, double c, const QuadraticVertex& vertex, const PanelMapping& mapping,
              PixelBuffer& pixels);
    // The too-large case: the panel is hidden and shown again and the vertex label hidden.
    void clearPanel();

    int scaleFactor() const { return m_scaleFactor; }

    bool panelVisible() const { return m_panelVisible; }
    // Counts the times the panel was hidden and shown again; the view erases its image when it changes.
    unsigned erasures() const { return m_erasures; }
    // The axis value labels: at the top and right ends; at the bottom and left ends.
    const std::string& upperAxisLabel() const { return m_upperAxis; }
    // The axes run from −axisReach() to axisReach() in the equation's units (100 times the scale factor).
    double axisReach() const { return 100.0 * m_scaleFactor; }
    const std::string& lowerAxisLabel() const { return m_lowerAxis; }
    // The vertex label: its text and its top-left corner in panel units.
    bool vertexLabelVisible() const { return m_vertexLabelVisible; }
    const std::string& vertexLabel() const { return m_vertexLabel; }
    double vertexLabelLeft() const { return m_vertexLabelLeft; }
    double vertexLabelTop() const { return m_vertexLabelTop; }

private:
    void erase();

    bool m_expanded = false;
    int m_scaleFactor = 1;
    // The scaled vertex the last search found, 0 at load and after AC: part of the window's state, which
    // no operation reads.
    double m_vertexX = 0;
    double m_vertexY = 0;

    bool m_panelVisible = false;
    unsigned m_erasures = 0;
    std::string m_upperAxis = "100";
    std::string m_lowerAxis = "-100";
    bool m_vertexLabelVisible = false;
    std::string m_vertexLabel;
    double m_vertexLabelLeft = 0;
    double m_vertexLabelTop = 0;
};

} // namespace calvenor
