import { formatQuantity } from "./rules";
import { FORM_TEXTS } from "./form-texts";

export interface MovementLike {
  type: "entrada" | "saida" | "ajuste";
  quantity: number;
  reason?: string | null;
}

// An exit lowers the stock whatever the sign it was recorded with; an adjustment carries its own sign.
function movementSign(movement: Pick<MovementLike, "type" | "quantity">): "-" | "+" {
  return movement.type === "saida" || (movement.type === "ajuste" && movement.quantity < 0) ? "-" : "+";
}

export function movementLine(movement: MovementLike, unit: string): string {
  const quantity = movementSign(movement) + formatQuantity(Math.abs(movement.quantity)) + " " + unit;
  return movement.reason ? quantity + FORM_TEXTS.reasonSeparator + movement.reason : quantity;
}
