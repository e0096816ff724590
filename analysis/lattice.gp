# Left: each state from 0 to 255 against the state after it, coloured by the cycle of
# 64 states that it belongs to; the points fall on a few parallel lines. Right, on the
# same scale: 256 successive pairs of std::minstd_rand reduced to 0..255, which show
# no such lines.
figure_title = "Each value against the next, modulus 256"
set terminal svg size 640,420 font "sans,12" background rgb "#ffffff" name "lattice"
# gnuplot writes the terminal's name as the document's title, which a browser shows;
# sed puts the figure's title there instead.
set output "| sed 's|<title>lattice</title>|<title>".figure_title."</title>|' >'".svg."'"
set encoding utf8

set multiplot title figure_title font "sans,14"
set xrange [-3:258]
set yrange [-3:258]
set xtics (0, 64, 128, 192, 255)
set ytics (0, 64, 128, 192, 255)
set border linecolor rgb "#333333"
# Two square panels of the same size, side by side.
set tmargin at screen 0.82
set bmargin at screen 0.27

set lmargin at screen 0.14
set rmargin at screen 0.48
set title "This generator: 4 cycles of 64 states"
set xlabel "State"
set ylabel "State after it"
set key at screen 0.31, screen 0.07 center vertical maxrows 2 samplen 1 width -2 font "sans,11"
colors = "#2c6fbb #e67e22 #27ae60 #8e44ad"
firsts = "0 1 4 5"
plot for [c=1:4] "lattice.dat" using 1:(column(3) == c ? column(2) : NaN) \
    with points pointtype 7 pointsize 0.4 linecolor rgb word(colors, c) \
    title "cycle through ".word(firsts, c)

set lmargin at screen 0.62
set rmargin at screen 0.96
set title "std::minstd\\_rand, modulo 256"
set xlabel "Value"
set ylabel "Next value"
set key at screen 0.79, screen 0.07 center
plot "minstd.dat" using 1:2 with points pointtype 7 pointsize 0.4 \
    linecolor rgb "#555555" title "256 successive pairs"

unset multiplot
