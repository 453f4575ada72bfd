<?xml version="1.0" encoding="UTF-8"?>
<!-- The text of sections: the occurrences of the groups highlighted, the keys shown as the
     corpus writes them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <div class="contenu"><xsl:apply-templates select="para | section | texte"/></div>
  </xsl:template>

  <xsl:template match="section">
    <h2><xsl:value-of select="."/></h2>
  </xsl:template>

  <xsl:template match="texte">
    <p class="texte"><xsl:apply-templates/></p>
  </xsl:template>

  <xsl:template match="tgen">
    <span class="{@type}"><xsl:value-of select="."/></span>
  </xsl:template>

  <xsl:template match="partie">
    <span class="cle">&lt;<xsl:value-of select="@codecle"/>=<xsl:value-of select="@contenucle"/>&gt;</span>
    <xsl:text> </xsl:text>
  </xsl:template>
</xsl:stylesheet>
