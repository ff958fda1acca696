import type { ButtonHTMLAttributes, Ref } from "react";
import { cn } from "@/shared/format";
import { buttonVariants, type ButtonVariantProps } from "./button-variants";
import { Slot } from "./slot";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement>, ButtonVariantProps {
  // Draw the only child (a link, usually) with the button's look instead of a <button>.
  asChild?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

export function Button({ className, variant, size, asChild = false, type, ref, ...props }: ButtonProps) {
  const classes = cn(buttonVariants({ variant, size }), className);
  if (asChild) return <Slot className={classes} ref={ref as Ref<HTMLElement>} {...props} />;
  // A button inside a form submits by default; most of ours do not, so the type must be asked for.
  return <button ref={ref} type={type ?? "button"} className={classes} {...props} />;
}
Button.displayName = "Button";
