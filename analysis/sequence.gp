# The first 128 draws from the seed 122 under the modulus 256, value against draw
# number. Draw 64 gives the seed back, and the sequence repeats from there.
figure_title = "The first 128 draws from the seed 122, modulus 256"
set terminal svg size 640,380 font "sans,13" background rgb "#ffffff" name "sequence"
# gnuplot writes the terminal's name as the document's title, which a browser shows;
# sed puts the figure's title there instead.
set output "| sed 's|<title>sequence</title>|<title>".figure_title."</title>|' >'".svg."'"
set encoding utf8

set title figure_title
set xlabel "Draw number"
set ylabel "Value drawn"
set xrange [0:129]
set yrange [-4:300]
set xtics 0,16,128
set ytics (0, 64, 128, 192, 255)
set grid ytics linecolor rgb "#dddddd"
set border linecolor rgb "#333333"
set key off

accent = "#c0392b"
set arrow from 64, -4 to 64, 300 nohead dashtype 2 linecolor rgb accent
set label "Draw 64 gives the seed, 122," at 62.5, 282 right textcolor rgb accent
set label "and the draws repeat" at 65.5, 282 left textcolor rgb accent

plot "sequence.dat" using 1:2 with linespoints pointtype 7 pointsize 0.45 \
         linewidth 1 linecolor rgb "#2c6fbb" title "the draws 1 to 128", \
     "" every ::63::63 using 1:2 with points pointtype 6 pointsize 1.6 \
         linewidth 2 linecolor rgb accent title "draw 64, which gives the seed 122 again"
