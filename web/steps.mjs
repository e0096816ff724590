// The arithmetic of one draw, as the page's table of the first draws writes it.

// The sum 71 × state + 19 exactly, which a double holds (|71 × state + 19| < 2^53).
export const exact_sum = (state) => 71 * state + 19;

// Taking `count` times `size` away, as "− 33 × 256", or, for a negative count,
// adding it, as "+ 1 × 256". A negative size is written in brackets, "(-1000)".
function taken_away(count, size) {
  const written = typeof size === 'number' && size < 0 ? `(${size})` : String(size);
  return count < 0 ? `+ ${-count} × ${written}` : `− ${count} × ${written}`;
}

// One row of the table: the draw from `state` under `modulus`, given `wrapped`, the
// library's sum wrapped to 32 bits, and `next`, the library's draw. Each cell is
// { text, note }, the note being a line of its own below the text, or ''.
//
// The wrapped sum differs from the exact one by whole multiples of 2^32, and the
// draw from the wrapped sum by whole multiples of the modulus: the quotient of the
// division truncated toward zero, as the remainder is. Under a negative modulus the
// multiple is of that modulus, as the arithmetic takes it: -44640 rem -1000 is
// -44640 − 44 × (-1000) = -640.
export function step_row(number, state, modulus, wrapped, next) {
  const exact = exact_sum(state);
  const wraps = (exact - wrapped) / 2 ** 32;
  let remainder;
  if (modulus === 0) {
    remainder = { text: 'none', note: 'the modulus 0 keeps the sum' };
  } else if (modulus === -1) {
    remainder = { text: '0', note: 'every remainder by -1 is 0' };
  } else {
    remainder = { text: `${wrapped} ${taken_away((wrapped - next) / modulus, modulus)}`, note: '' };
  }
  const cell = (text, note = '') => ({ text, note });
  return [
    cell(String(number)),
    cell(String(state)),
    cell(String(exact)),
    wraps === 0 ? cell('no wrap') : cell(String(wrapped), `wrapped: ${exact} ${taken_away(wraps, '2³²')}`),
    remainder,
    cell(String(next)),
  ];
}
