// Reading the page's three numbers as people write them, and the messages for those it
// refuses.

// 1234567 as "1,234,567": counts and ranges are written so throughout.
export const grouped = (value) => value.toLocaleString('en');
export const range_text = (field) => `${grouped(field.min)} to ${grouped(field.max)}`;

// No number needs more characters than this, however it is written, blanks around it
// aside; a longer text is refused. The page writes an accepted number back plainly, in
// its field and in the address, so that neither keeps the blanks or grows without bound.
export const longest_text = 20;

// A sign, then the digits, either all together or in groups of three after the first
// one to three, the groups parted all by commas or all by thin or narrow spaces.
const whole_number = /^([+-]?)([0-9]+|[0-9]{1,3}(?:,[0-9]{3})+|[0-9]{1,3}(?:[\u2009\u202f][0-9]{3})+)$/;

// `text` with its full-width forms made ordinary (Unicode NFKC), "１２３" as "123", and
// the minus sign U+2212 as "-". Other characters stay as they are: NFKC would also
// make digits of "²" or "①", which are no way to write a number.
function ordinary(text) {
  return text.replace(/[\uff01-\uff5e]/g, (character) => character.normalize('NFKC')).replaceAll('\u2212', '-');
}

// What `text` gives for `field`: { value } for a whole number within the field's range,
// else { error } with error 'empty', 'form' (not a whole number) or 'range'. Only
// optional surrounding blanks, a sign and the decimal digits are accepted, in the
// forms above, so that "1e3", "0x10" and "1.5" are refused rather than read as
// numbers; leading zeros are read, as in "007".
export function parse(text, field) {
  const trimmed = ordinary(text).trim();
  if (trimmed === '') {
    return { error: 'empty' };
  }
  const parts = trimmed.length > longest_text ? null : whole_number.exec(trimmed);
  if (parts === null) {
    return { error: 'form' };
  }
  // Adding 0 turns "-0" into 0.
  const value = Number(`${parts[1]}${parts[2].replace(/[^0-9]/g, '')}`) + 0;
  return value >= field.min && value <= field.max ? { value } : { error: 'range' };
}

// What was typed, quoted as the message names it: its first characters when it is
// longer than any number.
function quoted(text) {
  const trimmed = text.trim();
  return `“${trimmed.length > longest_text ? `${trimmed.slice(0, longest_text)}…` : trimmed}”`;
}

// The message for `text`, which `parse` refused with `error`.
export function message(text, field, error) {
  const range = `between ${grouped(field.min)} and ${grouped(field.max)}`;
  const name = `The ${field.name}`;
  if (error === 'empty') {
    return `Enter the ${field.name}: a whole number ${range}.`;
  }
  if (error === 'range') {
    return `${name} ${quoted(text)} must be ${range}.`;
  }
  return text.trim().length > longest_text
    ? `${name} ${quoted(text)} is too long: no whole number ${range} needs more than ${longest_text} characters.`
    : `${name} ${quoted(text)} is not a whole number.`;
}
