# Each bit of the first 64 full-word draws (modulus 0) from the seed 122, black for 1
# and white for 0: one row for each draw, the highest bit on the left. The columns on
# the right repeat in short stripes; the top axis gives, for the lowest eight bits,
# the number of draws after which each repeats.
figure_title = "The bits of the first 64 draws from the seed 122, modulus 0"
set terminal svg size 640,620 font "sans,12" background rgb "#ffffff" name "bits"
# gnuplot writes the terminal's name as the document's title, which a browser shows;
# sed puts the figure's title there instead.
set output "| sed 's|<title>bits</title>|<title>".figure_title."</title>|' >'".svg."'"
set encoding utf8

set title figure_title font "sans,14" offset 0,1
set tmargin 7
set xlabel "Bit of the 32-bit word, highest on the left"
set ylabel "Draw"
set x2label "Draws after which the bit repeats (bit 2 is always 0)"
set xrange [31.5:-0.5]
set x2range [31.5:-0.5]
set yrange [64.5:0.5]
set xtics (31, 24, 16, 8, 0) nomirror
set x2tics ("2" 0, "2" 1, "1" 2, "4" 3, "8" 4, "16" 5, "32" 6, "64" 7) font "sans,10"
set ytics (1, 8, 16, 24, 32, 40, 48, 56, 64) nomirror
# The tick marks point away from the grid, so that none covers a cell.
set tics out
set border linecolor rgb "#333333"
set key off

plot "bits.dat" using 2:($3 == 1 ? $1 : NaN):(0.5):(0.5) with boxxyerror \
    fillstyle solid noborder linecolor rgb "#000000" title "the bits that are 1, in black"
