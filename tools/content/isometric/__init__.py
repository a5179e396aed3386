"""A kit that builds the map's pictures out of simple solids. docs/content.md describes its language.

x runs down to the right, y down to the left and z up. A step along x or y is one pixel across, so a cell is 30 x 30.
"""
